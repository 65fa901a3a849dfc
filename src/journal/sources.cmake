# Files of src/journal, relative to src/: unfinished attempts kept on disk. The files themselves
# (record, reader, writer) are the library veltora_journal (CMakeLists.txt here).
list(APPEND VELTORA_SOURCES
  journal/attempts.cpp journal/attempts.h
  journal/kept_attempt.cpp journal/kept_attempt.h
  journal/sealed_start.cpp journal/sealed_start.h
)

# Files of src/journal, relative to src/: unfinished attempts and the mistakes bank kept on disk.
# The attempt files themselves (record, reader, writer) are the library veltora_journal
# (CMakeLists.txt here).
list(APPEND VELTORA_SOURCES
  journal/attempts.cpp journal/attempts.h
  journal/bank_update.cpp journal/bank_update.h
  journal/banks.cpp journal/banks.h
  journal/kept_attempt.cpp journal/kept_attempt.h
  journal/kept_bank.cpp journal/kept_bank.h
  journal/mistake_bank.cpp journal/mistake_bank.h
  journal/sealed_start.cpp journal/sealed_start.h
)

# Files of src/journal, relative to src/: unfinished attempts and the mistakes bank kept on disk.
list(APPEND VELTORA_SOURCES
  journal/attempt_journal.cpp journal/attempt_journal.h
  journal/attempt_record.cpp journal/attempt_record.h
  journal/attempts.cpp journal/attempts.h
  journal/bank_update.cpp journal/bank_update.h
  journal/banks.cpp journal/banks.h
  journal/journal_writer.cpp journal/journal_writer.h
  journal/kept_attempt.cpp journal/kept_attempt.h
  journal/kept_bank.cpp journal/kept_bank.h
  journal/mistake_bank.cpp journal/mistake_bank.h
  journal/sealed_start.cpp journal/sealed_start.h
)

# Files of src/state, relative to src/.
list(APPEND VELTORA_SOURCES
  state/removal_ledger.cpp state/removal_ledger.h
  state/secure_store.cpp state/secure_store.h
  state/session.cpp state/session.h
)

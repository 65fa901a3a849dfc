# Files of src/base, relative to src/: what every layer may use (logging, detached tasks).
list(APPEND VELTORA_SOURCES
  base/detached.cpp base/detached.h
  base/log.cpp base/log.h
)

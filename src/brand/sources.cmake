# Files of src/brand, relative to src/.
list(APPEND VELTORA_SOURCES
  brand/brand.cpp brand/brand.h
)

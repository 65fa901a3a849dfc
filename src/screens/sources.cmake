# Files of src/screens, relative to src/.

# Practice setup: the choice's rules, the screen's state and its view.
list(APPEND VELTORA_SOURCES
  screens/setup_rules.cpp screens/setup_rules.h
)

# Files of src/desktop, relative to src/: what makes the program a desktop program (its identity
# towards the desktop, its colour preference and text scaling, one running copy, the remembered window, quitting on the session's signal).
list(APPEND VELTORA_SOURCES
  desktop/desktop_appearance.cpp desktop/desktop_appearance.h
  desktop/desktop_identity.cpp desktop/desktop_identity.h
  desktop/quit_on_signal.cpp desktop/quit_on_signal.h
  desktop/single_instance.cpp desktop/single_instance.h
  desktop/startup_identity.cpp desktop/startup_identity.h
  desktop/window_activation.cpp desktop/window_activation.h
  desktop/window_geometry.cpp desktop/window_geometry.h
  desktop/window_placement.cpp desktop/window_placement.h
)

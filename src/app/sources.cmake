# The application shell: navigation, dialogs, transient messages and the root window.
list(APPEND VELTORA_SOURCES
  app/app_shell.cpp app/app_shell.h
  app/dialogs.cpp app/dialogs.h
  app/error_text.cpp app/error_text.h
  app/module_files.cpp app/module_files.h
  app/navigator.cpp app/navigator.h
  app/root_placeholder_state.cpp app/root_placeholder_state.h
  app/toasts.cpp app/toasts.h
)
list(APPEND VELTORA_QML_FILES
  app/Main.qml
  app/Root.qml
  app/DialogHost.qml
  app/ToastHost.qml
  app/StartSplash.qml
  app/RootLoginPlaceholder.qml
  app/RootHomePlaceholder.qml
)

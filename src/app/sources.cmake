# The application shell: navigation, dialogs, transient messages and the root window.
list(APPEND VELTORA_SOURCES
  app/app_shell.cpp app/app_shell.h
  app/dialogs.cpp app/dialogs.h
  app/error_text.cpp app/error_text.h
  app/font_preloader.cpp app/font_preloader.h
  app/navigator.cpp app/navigator.h
  app/toasts.cpp app/toasts.h
)
list(APPEND VELTORA_QML_FILES
  app/Main.qml
  app/Root.qml
  app/DialogHost.qml
  app/ToastHost.qml
)

# Files of src/screens, relative to src/.

# Sign-in page, home screen and products tab.
list(APPEND VELTORA_SOURCES
  screens/login_screen.cpp screens/login_screen.h
  screens/home_screen.cpp screens/home_screen.h
  screens/products_tab.cpp screens/products_tab.h
)
list(APPEND VELTORA_QML_FILES
  screens/LoginScreen.qml
  screens/LoginForm.qml
  screens/BrandPanel.qml
  screens/ErrorBox.qml
  screens/HomeScreen.qml
  screens/ProductsTab.qml
  screens/ProductCard.qml
  screens/DemoBanner.qml
)

# Practice setup: the choice's rules, the screen's state and its view.
list(APPEND VELTORA_SOURCES
  screens/setup_rules.cpp screens/setup_rules.h
)

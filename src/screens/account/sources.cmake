# Files of src/screens/account, relative to src/.

# Sign-in page, home screen and products tab.
list(APPEND VELTORA_SOURCES
  screens/account/login_screen.cpp screens/account/login_screen.h
  screens/account/home_screen.cpp screens/account/home_screen.h
  screens/account/products_tab.cpp screens/account/products_tab.h
  screens/account/resume_offer.cpp screens/account/resume_offer.h
)
list(APPEND VELTORA_QML_FILES
  screens/account/LoginScreen.qml
  screens/account/LoginForm.qml
  screens/account/BrandPanel.qml
  screens/account/ErrorBox.qml
  screens/account/HomeScreen.qml
  screens/account/ProductsTab.qml
  screens/account/ProductCard.qml
  screens/account/DemoBanner.qml
)

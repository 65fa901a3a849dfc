# Files of src/widgets (and the theme at the top level), relative to src/.
list(APPEND VELTORA_SOURCES
  theme.cpp theme.h
  widgets/breakpoints.h
  widgets/format.cpp widgets/format.h
)
list(APPEND VELTORA_QML_FILES
  widgets/AppCard.qml
  widgets/AppDivider.qml
  widgets/AppIcon.qml
  widgets/AppToolTip.qml
  widgets/BodyText.qml
  widgets/ButtonBase.qml
  widgets/DisplayText.qml
  widgets/ErrorView.qml
  widgets/FilledButton.qml
  widgets/FlatButton.qml
  widgets/IconButton.qml
  widgets/OutlinedButton.qml
  widgets/PageBody.qml
  widgets/PageHeader.qml
  widgets/Pill.qml
  widgets/SectionTitle.qml
  widgets/Spinner.qml
  widgets/StatTile.qml
  widgets/TitleBar.qml
)

# Packaged assets, served at qrc:/assets/... (fonts, icons, brand images). Icons are taken from
# the folder so that a screen needs only to add its SVG file.
file(GLOB VELTORA_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/*.svg)
list(APPEND VELTORA_ASSETS
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Regular.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Medium.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-SemiBold.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Bold.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_500Medium.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_600SemiBold.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_700Bold.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_800ExtraBold.ttf
  ${VELTORA_ICON_FILES}
)

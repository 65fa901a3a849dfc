# Files of src/widgets (and the theme at the top level), relative to src/.
list(APPEND VELTORA_SOURCES
  theme.cpp theme.h
  widgets/screen_reader.cpp widgets/screen_reader.h
  widgets/brand_info.cpp widgets/brand_info.h
  widgets/breakpoints.h
  widgets/focus_scroller.cpp widgets/focus_scroller.h
  widgets/focus_keeper.cpp widgets/focus_keeper.h
  widgets/format.cpp widgets/format.h
  widgets/hero_rules.cpp widgets/hero_rules.h
  widgets/ring_painter.cpp widgets/ring_painter.h
  widgets/rounded_image_item.cpp widgets/rounded_image_item.h
  widgets/widget_rules.cpp widgets/widget_rules.h
  widgets/score_bar_painter.cpp widgets/score_bar_painter.h
  widgets/soft_shadow.cpp widgets/soft_shadow.h
  widgets/tinted_icon.cpp widgets/tinted_icon.h
)
list(APPEND VELTORA_QML_FILES
  widgets/AppCard.qml
  widgets/AppCheckBox.qml
  widgets/AppComboBox.qml
  widgets/AppDialog.qml
  widgets/AppDivider.qml
  widgets/AppIcon.qml
  widgets/AppMenuItem.qml
  widgets/AppProgressBar.qml
  widgets/AppRadioButton.qml
  widgets/AppSlider.qml
  widgets/AppSwitch.qml
  widgets/AppTextField.qml
  widgets/AppScrollBar.qml
  widgets/AppToolTip.qml
  widgets/BodyText.qml
  widgets/BottomSheet.qml
  widgets/BrandHeroBackground.qml
  widgets/BrandLogo.qml
  widgets/BrandMark.qml
  widgets/BrandSplash.qml
  widgets/ChoiceButton.qml
  widgets/ButtonBase.qml
  widgets/DisplayText.qml
  widgets/ErrorView.qml
  widgets/FilledButton.qml
  widgets/FlatButton.qml
  widgets/HeroShadow.qml
  widgets/HtmlText.qml
  widgets/IconButton.qml
  widgets/NavBar.qml
  widgets/NavItem.qml
  widgets/NavRail.qml
  widgets/OrderButton.qml
  widgets/OutlinedButton.qml
  widgets/PageBody.qml
  widgets/PageHeader.qml
  widgets/PageTabButton.qml
  widgets/Pressable.qml
  widgets/Pill.qml
  widgets/RoundedImage.qml
  widgets/ScoreBar.qml
  widgets/ScoreRing.qml
  widgets/SectionTitle.qml
  widgets/SegmentedControl.qml
  widgets/Spinner.qml
  widgets/StatTile.qml
  widgets/SubjectCrumb.qml
  widgets/TitleBar.qml
  widgets/ToastBar.qml
)

# Packaged assets, served at qrc:/assets/... (fonts, icons, brand images; the fonts as a resource
# of their own). Icons are taken from the folder so that a screen needs only to add its SVG file.
file(GLOB VELTORA_ICON_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/*.svg)
# The window icon in the sizes a window list or task bar shows (the mark itself is 512 px).
set(VELTORA_WINDOW_ICON_FILES)
foreach(brand solvina brekka cendra dumola)
  foreach(size 16 24 32 48 64)
    list(APPEND VELTORA_WINDOW_ICON_FILES ${PROJECT_SOURCE_DIR}/assets/brands/icons/${brand}_${size}.png)
  endforeach()
endforeach()
# The fonts are packaged uncompressed (see registerFonts() in theme.cpp).
list(APPEND VELTORA_FONT_ASSETS
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Regular.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Medium.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-SemiBold.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Bold.otf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_500Medium.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_600SemiBold.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_700Bold.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/BricolageGrotesque_800ExtraBold.ttf
)
list(APPEND VELTORA_ASSETS
  ${VELTORA_ICON_FILES}
  ${VELTORA_WINDOW_ICON_FILES}
  ${PROJECT_SOURCE_DIR}/assets/brands/solvina_logo.png
  ${PROJECT_SOURCE_DIR}/assets/brands/solvina_mark.png
  ${PROJECT_SOURCE_DIR}/assets/brands/brekka_logo.png
  ${PROJECT_SOURCE_DIR}/assets/brands/brekka_mark.png
  ${PROJECT_SOURCE_DIR}/assets/brands/cendra_logo.png
  ${PROJECT_SOURCE_DIR}/assets/brands/cendra_mark.png
  ${PROJECT_SOURCE_DIR}/assets/brands/dumola_logo.png
  ${PROJECT_SOURCE_DIR}/assets/brands/dumola_mark.png
)

# Files of src/screens, relative to src/.

# Practice setup: the choice's rules, the screen's state and its view.
list(APPEND VELTORA_SOURCES
  screens/setup_rules.cpp screens/setup_rules.h
  screens/setup_screen.cpp screens/setup_screen.h
)
list(APPEND VELTORA_QML_FILES
  screens/SetupBottomBar.qml
  screens/SetupExamCard.qml
  screens/SetupExamPickTile.qml
  screens/SetupMainSubjectTile.qml
  screens/SetupNumberCard.qml
  screens/SetupScreen.qml
  screens/SetupStartButton.qml
  screens/SetupSubjectRow.qml
  screens/SetupSubjectsCard.qml
  screens/SetupSummaryCard.qml
  screens/SetupTypeCard.qml
  screens/SetupTypeOption.qml
)

# Files of src/screens/setup, relative to src/.

# Practice setup: the choice's rules, the screen's state and its view.
list(APPEND VELTORA_SOURCES
  screens/setup/setup_rules.cpp screens/setup/setup_rules.h
  screens/setup/setup_screen.cpp screens/setup/setup_screen.h
  screens/setup/setup_practice.cpp
  screens/setup/subject_pick.cpp screens/setup/subject_pick.h
)
list(APPEND VELTORA_QML_FILES
  screens/setup/SetupBottomBar.qml
  screens/setup/SetupExamCard.qml
  screens/setup/SetupExamPickTile.qml
  screens/setup/SetupMainSubjectTile.qml
  screens/setup/SetupNumberCard.qml
  screens/setup/SetupScreen.qml
  screens/setup/SetupStartButton.qml
  screens/setup/SetupSubjectRow.qml
  screens/setup/SetupSubjectsCard.qml
  screens/setup/SetupSummaryCard.qml
  screens/setup/SetupTypeCard.qml
  screens/setup/SetupTypeOption.qml
)

# Files of src/screens, relative to src/.
# The quiz: its run, list models, countdown clock and screen.
list(APPEND VELTORA_SOURCES
  screens/quiz_clock.h
  screens/quiz_models.cpp screens/quiz_models.h
  screens/quiz_run.cpp screens/quiz_run.h
  screens/quiz_screen.cpp screens/quiz_screen.h
)
list(APPEND VELTORA_QML_FILES
  screens/QuizBottomBar.qml
  screens/QuizFeedback.qml
  screens/QuizGridCell.qml
  screens/QuizOption.qml
  screens/QuizOverview.qml
  screens/QuizPicture.qml
  screens/QuizProgress.qml
  screens/QuizQuestionCard.qml
  screens/QuizScreen.qml
  screens/QuizZoom.qml
  screens/TimerChip.qml
)

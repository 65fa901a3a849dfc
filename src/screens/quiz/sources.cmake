# Files of src/screens/quiz, relative to src/.

# The quiz: its run, list models, countdown clock and screen.
list(APPEND VELTORA_SOURCES
  screens/quiz/hand_in_retry.cpp screens/quiz/hand_in_retry.h
  screens/quiz/quiz_clock.h
  screens/quiz/quiz_flags.cpp screens/quiz/quiz_flags.h
  screens/quiz/quiz_keeping.cpp
  screens/quiz/quiz_models.cpp screens/quiz/quiz_models.h
  screens/quiz/quiz_run.cpp screens/quiz/quiz_run.h
  screens/quiz/quiz_screen.cpp screens/quiz/quiz_screen.h
  screens/quiz/quiz_screen_flags.cpp
)
list(APPEND VELTORA_QML_FILES
  screens/quiz/QuizBottomBar.qml
  screens/quiz/QuizFeedback.qml
  screens/quiz/QuizFlagBadge.qml
  screens/quiz/QuizFlagButton.qml
  screens/quiz/QuizGridCell.qml
  screens/quiz/QuizOption.qml
  screens/quiz/QuizOverview.qml
  screens/quiz/QuizPicture.qml
  screens/quiz/QuizProgress.qml
  screens/quiz/QuizQuestionCard.qml
  screens/quiz/QuizScreen.qml
  screens/quiz/QuizZoom.qml
  screens/quiz/TimerChip.qml
)

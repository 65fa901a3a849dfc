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

# Results: the result page, the review of the answers and the scores tab.
list(APPEND VELTORA_SOURCES
  screens/percent_text.h
  screens/result_screen.cpp screens/result_screen.h
  screens/review_card_model.cpp screens/review_card_model.h
  screens/review_screen.cpp screens/review_screen.h
  screens/score_row_model.cpp screens/score_row_model.h
  screens/scores_tab.cpp screens/scores_tab.h
)
list(APPEND VELTORA_QML_FILES
  screens/ResultScreen.qml
  screens/ResultScoreCard.qml
  screens/ResultActionsCard.qml
  screens/ResultSubjectsCard.qml
  screens/SubjectResultTile.qml
  screens/ResultTilesRow.qml
  screens/ReviewScreen.qml
  screens/ReviewHeader.qml
  screens/ReviewCard.qml
  screens/ReviewAnswerRow.qml
  screens/ReviewImage.qml
  screens/ScoresTab.qml
  screens/ScoresContent.qml
  screens/ResultRow.qml
  screens/ScrollKeys.qml
)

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

# Files of src/screens/results, relative to src/.

# Results: the result page, the review of the answers and the scores tab.
list(APPEND VELTORA_SOURCES
  screens/results/bank_card_state.cpp screens/results/bank_card_state.h
  screens/results/percent_text.h
  screens/results/result_screen.cpp screens/results/result_screen.h
  screens/results/review_card_model.cpp screens/results/review_card_model.h
  screens/results/review_rules.h
  screens/results/review_screen.cpp screens/results/review_screen.h
  screens/results/review_redo.cpp
  screens/results/score_row_model.cpp screens/results/score_row_model.h
  screens/results/score_trend.cpp screens/results/score_trend.h
  screens/results/score_trend_plot.cpp screens/results/score_trend_plot.h
  screens/results/scores_tab.cpp screens/results/scores_tab.h
  screens/results/scores_tab_study.cpp
  screens/results/subject_practice.cpp screens/results/subject_practice.h
)
list(APPEND VELTORA_QML_FILES
  screens/results/ResultScreen.qml
  screens/results/ResultScoreCard.qml
  screens/results/ResultActionsCard.qml
  screens/results/ResultSubjectsCard.qml
  screens/results/SubjectResultTile.qml
  screens/results/ResultTilesRow.qml
  screens/results/ReviewScreen.qml
  screens/results/ReviewHeader.qml
  screens/results/ReviewCard.qml
  screens/results/ReviewAnswerRow.qml
  screens/results/ReviewImage.qml
  screens/results/ScoresTab.qml
  screens/results/ScoresContent.qml
  screens/results/ResultRow.qml
  screens/results/ScoreHistoryEntry.qml
  screens/results/ScoreTrendCard.qml
  screens/results/BankCard.qml
  screens/results/ScrollKeys.qml
)

/*
 * Defines the logging categories; QtWarningMsg is the lowest level each prints until a logging
 * rule changes it.
 */
#include "base/log.h"

Q_LOGGING_CATEGORY(lcApi, "veltora.api", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSession, "veltora.session", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "veltora.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQuiz, "veltora.quiz", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBank, "veltora.bank", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "veltora.app", QtWarningMsg)

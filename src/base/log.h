#pragma once

// The program's logging categories. Only warnings and worse are on by default, so a normal run
// prints nothing; QT_LOGGING_RULES switches the rest on ("veltora.*.debug=true"). Nothing logged
// through them may carry a secret, a token or a question's text.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApi)     // veltora.api: transport and the service's answers
Q_DECLARE_LOGGING_CATEGORY(lcSession) // veltora.session: sign-in, re-authentication, sign-out
Q_DECLARE_LOGGING_CATEGORY(lcStore)   // veltora.store: the secure store
Q_DECLARE_LOGGING_CATEGORY(lcQuiz)    // veltora.quiz: taking and handing in a test
Q_DECLARE_LOGGING_CATEGORY(lcBank)    // veltora.bank: the mistakes bank and its file
Q_DECLARE_LOGGING_CATEGORY(lcApp)     // veltora.app: start-up, navigation, detached tasks

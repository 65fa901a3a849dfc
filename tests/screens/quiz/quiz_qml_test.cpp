// Runs tst_*.qml against the real quiz screen on the offscreen platform. The `Fixture` singleton
// hands the scenes started tests and question lists as the setup and result screens pass them.

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "qml_fixture.h"
#include "quiz_fixtures.h"

#include <QQmlEngine>
#include <QtQuickTest>

class QuizFixtures : public QObject {
    Q_OBJECT

public:
    // A started test of `count` questions with `options` answers each, the second one right.
    Q_INVOKABLE QVariant test(const QString &type, int count, int options = 3,
                              int maxTimeSeconds = 0) const {
        StartedTest started = quizTest(type, count, maxTimeSeconds);
        started.questions = quizQuestionsWith(count, options);
        return QVariant::fromValue(started);
    }

    Q_INVOKABLE QVariant questions(int count) const {
        return QVariant::fromValue(quizQuestionsWith(count, 3));
    }

private:
    static QList<Question> quizQuestionsWith(int count, int options) {
        QList<Question> list;
        for (int i = 0; i < count; ++i)
            list.append(quizQuestion(i, options));
        return list;
    }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        registerQmlFixture(&m_fixtures);
    }

private:
    Navigator m_navigator{nullptr};
    Dialogs m_dialogs{nullptr};
    Toasts m_toasts{nullptr};
    QuizFixtures m_fixtures;
};

QUICK_TEST_MAIN_WITH_SETUP(quiz_qml, Setup)

#include "quiz_qml_test.moc"

// Renders the quiz at 400 and 1200 wide into the gallery folder: an exercise just after a wrong
// answer, a timed mock exam with its overview (beside the card, or in the sheet), the same with
// flagged questions, and the score dialog of a re-practice round. A scene fails on any QML
// warning or when it does not settle.

#include "app/dialogs.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "gallery.h"
#include "screens/quiz/quiz_screen.h"
#include "theme.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <algorithm>

namespace {
// `right` is a position in `options`. Each answer is marked either true or false, and its id is
// the question's id times ten plus its position, which stays unique for up to ten options.
Question question(qint64 id, const QString &text, const QStringList &options, int right,
                  const QString &feedback) {
    Question q;
    q.questionId = id;
    q.text = text;
    q.feedback = feedback;
    q.mainSubjectName = QStringLiteral("Veilig werken");
    q.subjectName = QStringLiteral("Persoonlijke beschermingsmiddelen");
    for (int k = 0; k < options.size(); ++k) {
        Answer a;
        a.answerId = id * 10 + k;
        a.text = options.at(k);
        a.isCorrect = k == right;
        q.answers.append(a);
    }
    return q;
}

// Repeats the three samples until there are `count` questions. Question 3 is the first sample
// again, but with id 103 and answers 1030 to 1033.
QList<Question> questions(int count) {
    const QList<Question> samples{
        question(1,
                 QStringLiteral("Wat is de belangrijkste reden om op de bouwplaats een "
                                "veiligheidshelm te dragen?"),
                 {QStringLiteral("Het is verplicht voor de verzekering"),
                  QStringLiteral("Bescherming tegen vallende voorwerpen en stoten"),
                  QStringLiteral("Zodat de uitvoerder je herkent"),
                  QStringLiteral("Tegen zon en regen")},
                 1,
                 QStringLiteral("Een helm vangt de klap op van <b>vallende voorwerpen</b> en "
                                "beschermt bij het stoten van je hoofd.")),
        question(2, QStringLiteral("Wanneer moet je gehoorbescherming dragen?"),
                 {QStringLiteral("Vanaf 80 dB(A) moet de werkgever ze aanbieden"),
                  QStringLiteral("Alleen bij het werken met een drilboor"),
                  QStringLiteral("Nooit, als je het werk kort doet")},
                 0, QStringLiteral("Vanaf 80 dB(A) stelt de werkgever ze beschikbaar.")),
        question(3, QStringLiteral("Wat betekent een blauw, rond veiligheidsbord?"),
                 {QStringLiteral("Verbod"), QStringLiteral("Gebod"), QStringLiteral("Waarschuwing"),
                  QStringLiteral("Reddingsmiddel")},
                 1, QString()),
    };
    QList<Question> list;
    for (int i = 0; i < count; ++i) {
        Question q = samples.at(i % samples.size());
        q.questionId = 100 + i;
        // The copies would otherwise share their ids. The last digit of the old id is the option's
        // position: 12 becomes 100 * 10 + 2 = 1002 in the first question.
        for (Answer &a : q.answers)
            a.answerId = q.questionId * 10 + (a.answerId % 10);
        list.append(q);
    }
    return list;
}

// A limit of 0 is used for the exercise, which has no clock; the exams get 45 * 60 = 2700 seconds.
StartedTest startedTest(const QString &type, int count, qint64 maxTimeSeconds) {
    StartedTest test;
    test.testId = 9;
    test.type = type;
    test.maxTimeSeconds = maxTimeSeconds;
    test.questions = questions(count);
    return test;
}
} // namespace

// Each row loads the page in a new view, brings the quiz into the wanted state, waits for the
// animations and saves a picture. The services below are shared by all rows.
class QuizGalleryTest : public QObject {
    Q_OBJECT

private slots:
    // Done once, before the first scene is drawn.
    void initTestCase() { registerFonts(); }

    // Four scenes at two widths make eight rows, named like "exam_flagged@400".
    void render_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("width");
        for (const char *scene :
             {"exercise_wrong", "exam_overview", "exam_flagged", "repractice_score"}) {
            for (int width : {400, 1200})
                QTest::addRow("%s@%d", scene, width) << QString::fromLatin1(scene) << width;
        }
    }

    void render() {
        QFETCH(QString, scene);
        QFETCH(int, width);
        // Made before the view, so messages from loading the page count as well.
        GalleryMessages messages;

        // Both properties are always passed; the one a scene does not use stays an empty value.
        QVariantMap properties{{QStringLiteral("test"), QVariant()},
                               {QStringLiteral("questions"), QVariant()}};
        if (scene == QLatin1String("exercise_wrong"))
            properties[QStringLiteral("test")] =
                QVariant::fromValue(startedTest(QStringLiteral("exercise"), 6, 0));
        else if (scene.startsWith(QLatin1String("exam_")))
            properties[QStringLiteral("test")] =
                QVariant::fromValue(startedTest(QStringLiteral("exam"), 24, 45 * 60));
        else
            properties[QStringLiteral("questions")] = QVariant::fromValue(questions(3));

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setColor(Theme::pageBackground());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(width, 860);
        // Initial properties and the import path only take effect when set before setSource(),
        // which creates the page.
        view.setInitialProperties(properties);
        view.setSource(QUrl::fromLocalFile(QStringLiteral(QUIZ_GALLERY_SCENE)));
        // A local file is loaded at once, so the status is final here, and the collected messages
        // explain a failure.
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(messages.text()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QQuickItem *root = view.rootObject();
        auto *page = root->findChild<QQuickItem *>(QStringLiteral("page"));
        auto *quiz = root->findChild<QuizScreenState *>(QStringLiteral("quizState"));
        QVERIFY(page && quiz);

        if (scene == QLatin1String("exercise_wrong")) {
            // The second question was right; the first is answered wrong just now.
            quiz->_go(1);
            quiz->_choose(0);
            quiz->_go(0);
            // Option 1 is the right one, so this is wrong. The chosen option must end at full
            // opacity, while option 2, neither chosen nor right, fades to 0.6.
            quiz->_choose(3);
            QTRY_VERIFY(optionSettled(page, 3, 1.0));
            QTRY_VERIFY(optionSettled(page, 2, 0.6));
        } else if (scene.startsWith(QLatin1String("exam_"))) {
            // Answers eight of the 24 questions. The remainder stays within 0 to 2 because the
            // shortest sample has three options.
            for (int position : {0, 1, 2, 4, 5, 8, 9, 13})
                answerAt(*quiz, position, position % 3);
            if (scene == QLatin1String("exam_flagged")) {
                // Flagged: answered and current (9), answered (2), open (17), and the first.
                for (int position : {0, 2, 17, 9}) {
                    quiz->_go(position);
                    quiz->toggleFlag();
                }
            }
            // Both exam scenes end on question 9, so their pictures differ only in the flags.
            quiz->_go(9);
            // At 400 wide the overview sits in a sheet that has to be opened first; at 1200 it is
            // already beside the card.
            if (width < 1000) {
                QMetaObject::invokeMethod(page, "openOverview");
                auto *sheet = page->findChild<QObject *>(QStringLiteral("overviewSheet"));
                // Waits until the sheet is fully open, so the picture does not catch it halfway.
                QTRY_VERIFY(sheet->property("opened").toBool());
            }
        } else {
            // The first two choices are right and the third is wrong, so the score dialog shows
            // two out of three.
            answerAt(*quiz, 0, 1);
            answerAt(*quiz, 1, 0);
            answerAt(*quiz, 2, 2);
            // Started without waiting for its end, since the dialog has to stay open for the
            // picture.
            quiz->finish();
            QTRY_VERIFY(dialogOpened(root));
        }

        // Saved before the messages are judged, so a scene with warnings still leaves its picture
        // to look at.
        QVERIFY(saveGalleryPicture(&view, QStringLiteral("quiz_%1_%2").arg(scene).arg(width)));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.text()));
        // The dialogs object is shared by the rows, so the score dialog must not stay open into
        // the next one.
        Dialogs::instance()->closeAll();
    }

private:
    // Leaves the quiz on the answered question; a scene that needs another one goes there
    // afterwards.
    static void answerAt(QuizScreenState &quiz, int position, int option) {
        quiz._go(position);
        quiz._choose(option);
    }

    // Delegates of a Repeater are found only through the item tree.
    static QQuickItem *findItem(QQuickItem *item, const QString &name) {
        // Looks at the item itself, then at its children depth first, and stops at the first
        // match.
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }

    // The option's colour change has run its course.
    static bool optionSettled(QQuickItem *page, int option, qreal opacity) {
        QQuickItem *item = findItem(page, QStringLiteral("option%1").arg(option));
        // A missing item counts as not settled, so the caller keeps waiting for it. The comparison
        // is relative and would not suit a target of zero.
        return item && qFuzzyCompare(item->opacity(), opacity);
    }

    static bool dialogOpened(QQuickItem *root) {
        // More than one object can bear this name, so one open dialog among them is enough.
        const auto dialogs = root->findChildren<QObject *>(QStringLiteral("dialog"));
        return std::any_of(dialogs.begin(), dialogs.end(),
                           [](QObject *d) { return d->property("opened").toBool(); });
    }

    Navigator m_navigator{nullptr};
    Dialogs m_dialogs{nullptr};
    Toasts m_toasts{nullptr};
};

QTEST_MAIN(QuizGalleryTest)
#include "quiz_gallery_test.moc"

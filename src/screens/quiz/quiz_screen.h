#pragma once

// The state of the quiz screen: one exercise, mock exam or local re-practice round from the first
// question to the hand-in. It owns the run (questions, position, answers), the countdown of a
// timed test and the hand-in; QuizScreen.qml only draws it and forwards input to it.

#include "api/models.h"
#include "app/navigator.h"
#include "journal/attempts.h"
#include "screens/quiz/quiz_clock.h"
#include "screens/quiz/quiz_flags.h"
#include "screens/quiz/quiz_models.h"
#include "screens/quiz/quiz_run.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <memory>
#include <optional>

class QuizScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Inputs, set once by the page before it completes.
    Q_PROPERTY(QVariant test READ test WRITE setTest NOTIFY changed)
    Q_PROPERTY(QVariant questions READ questions WRITE setQuestions NOTIFY changed)
    Q_PROPERTY(QString productName READ productName WRITE setProductName NOTIFY changed)
    // A round of the mistakes bank (a re-practice round over its due questions).
    Q_PROPERTY(bool bankRound READ bankRound WRITE setBankRound NOTIFY changed)
    // A kept attempt to go on with (an OpenedAttempt); its test is also given as `test`.
    Q_PROPERTY(QVariant resume READ resume WRITE setResume NOTIFY changed)

    Q_PROPERTY(bool isRepractice READ isRepractice NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool _isExam READ isExam NOTIFY changed)
    Q_PROPERTY(bool _showAnswers READ showAnswers NOTIFY changed)
    Q_PROPERTY(int _index READ index NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int _answeredCount READ answeredCount NOTIFY changed)
    Q_PROPERTY(QVariantMap _q READ currentQuestion NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool currentCorrect READ currentCorrect NOTIFY changed)
    Q_PROPERTY(bool _submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool _done READ done NOTIFY changed)
    Q_PROPERTY(bool hasDeadline READ hasDeadline NOTIFY changed)
    // Its own signal: the ticks redraw only what shows the time.
    Q_PROPERTY(int _remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(QAbstractListModel *options READ options CONSTANT)
    // True while the options are filled anew for another question: their looks then change at
    // once, since a fade would show the last question's judgement on the next one.
    Q_PROPERTY(bool turning READ turning NOTIFY turningChanged)
    Q_PROPERTY(QAbstractListModel *cells READ cells CONSTANT)
    // The questions marked to look at again.
    Q_PROPERTY(bool currentFlagged READ currentFlagged NOTIFY changed)
    Q_PROPERTY(int flaggedCount READ flaggedCount NOTIFY changed)
    // Closing the window would lose answers that nothing keeps, so it asks first.
    Q_PROPERTY(bool asksBeforeClosing READ asksBeforeClosing NOTIFY changed)

public:
    enum OptionLook { OptionNormal, OptionSelected, OptionCorrect, OptionWrong, OptionDimmed };
    Q_ENUM(OptionLook)
    enum CellStyle { CellCurrent, CellRight, CellWrong, CellAnswered, CellOpen };
    Q_ENUM(CellStyle)

    explicit QuizScreenState(QObject *parent = nullptr);
    ~QuizScreenState() override;

    QVariant test() const;
    void setTest(const QVariant &test);
    QVariant questions() const;
    void setQuestions(const QVariant &questions);
    QString productName() const { return m_productName; }
    void setProductName(const QString &name);
    bool bankRound() const { return m_bankRound; }
    void setBankRound(bool bankRound);
    QVariant resume() const;
    void setResume(const QVariant &resume);
    // Replaces the clock of the countdown; takes effect for a start that follows.
    void setClock(QuizClock clock) { m_clock = std::move(clock); }

    bool isRepractice() const { return !m_test.has_value(); }
    QString title() const;
    bool isExam() const { return m_run.isExam(); }
    bool showAnswers() const { return m_run.showAnswers(); }
    int index() const { return m_run.index(); }
    int count() const { return m_run.count(); }
    int answeredCount() const { return m_run.answeredCount(); }
    QVariantMap currentQuestion() const;
    bool locked() const { return m_run.locked(); }
    bool turning() const { return m_turning; }
    bool currentCorrect() const { return m_run.isCorrect(m_run.current()); }
    bool submitting() const { return m_submitting; }
    bool done() const { return m_done; }
    bool timeUp() const { return m_timeUp; }
    bool hasDeadline() const { return m_deadline.has_value(); }
    int remaining() const { return m_remaining; }
    QAbstractListModel *options() { return &m_options; }
    QAbstractListModel *cells() { return &m_cells; }
    const QuizRun &run() const { return m_run; }
    // The attempt as it is kept on disk; null when nothing is kept (demo, re-practice).
    const KeptAttempt *kept() const { return m_kept.get(); }
    bool asksBeforeClosing() const;
    // Hand-in repetitions after time-up so far, and whether one is waiting.
    int handInRepeats() const { return m_handInRepeats; }
    bool handInRepeatPending() const { return m_repeatDue.has_value(); }
    // Test hook: when the countdown wakes next (ms), or -1 when it sleeps.
    int _nextTickIn() const { return m_ticker.isActive() ? m_ticker.interval() : -1; }

    bool currentFlagged() const { return m_flags.isFlagged(m_run.index()); }
    int flaggedCount() const { return m_flags.count(); }
    // The flagged positions, ascending: what a kept attempt stores beside its answers.
    QList<int> flaggedPositions() const { return m_flags.positions(); }
    // Brings back the flags of a kept attempt; positions the round does not have are dropped.
    void restoreFlags(const QList<int> &positions);
    // Flags or unflags the current question; the answer and the lock stay as they are.
    Q_INVOKABLE void toggleFlag();
    // Moves to the next flagged question after the current one, going round to the start.
    Q_INVOKABLE void _nextFlagged();

    // Takes the inputs as they are now and starts the countdown of a timed test. Runs once; the
    // page runs it when it completes.
    void _start();

    Q_INVOKABLE void _choose(int option);
    Q_INVOKABLE void _go(int index);
    Q_INVOKABLE void _firstOpen();
    // A key typed on the page: an option's letter, or a digit of an option's number from 11 on.
    // Yields whether the key belonged to the quiz.
    Q_INVOKABLE bool _typed(const QString &text);
    // What the finishing buttons and the back action start.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void leave();
    // Enter or Return: the next question, or finishing on the last one. A key held down
    // leafs through the questions but never finishes.
    Q_INVOKABLE void _enter(bool autoRepeat);
    // The window is about to close: true when it may close now. Otherwise the "Stoppen?"
    // question runs and closeConfirmed() follows a yes.
    Q_INVOKABLE bool _windowClosing();

    QCoro::Task<void> _finish();
    QCoro::Task<void> _submit();
    QCoro::Task<bool> _confirmQuit();
    QCoro::Task<void> _leave();
    void _tick();
    // Wakes a waiting hand-in repetition; it goes out once the clock reaches its time.
    void _repeatTick();

    void classBegin() override {}
    // Belongs to the page being pushed; starts.
    void componentComplete() override;

signals:
    void changed();
    void remainingChanged();
    void turningChanged();
    // A flag was set or taken away (also by restoreFlags).
    void flagsChanged();
    void closeConfirmed();

private:
    void redraw(bool questionChanged);
    void setRemaining(qint64 seconds);
    void chooseTypedNumber();
    // Digits typed for one question never count towards another.
    void forgetTypedDigits();
    // Asks what to do with flagged questions before a hand-in; yields whether to hand in.
    QCoro::Task<bool> _askAboutFlagged();
    // A hand-in; `repetition` when the quiz repeats one by itself after time-up.
    QCoro::Task<void> _handIn(bool repetition);
    void redrawFlags();
    void armTicker();
    // A re-practice answer moves the question on in the account's mistakes bank.
    void countForBank(const Question &question, bool right);
    void startKeeping();
    void keepChange();
    void dropKept();
    // Keeping the attempt failed: the quiz counts as not kept and the student is told once.
    void keepingFailed();
    void scheduleRepeat();
    QCoro::Task<void> _askBeforeClosing();

    PageHandle m_page;
    std::optional<StartedTest> m_test;
    std::optional<OpenedAttempt> m_resume;
    std::shared_ptr<KeptAttempt> m_kept;
    QList<Question> m_inputQuestions;
    QString m_productName;
    bool m_bankRound = false;
    bool m_started = false;

    QuizRun m_run;
    QuizOptionModel m_options;
    QuizCellModel m_cells;
    QuizFlags m_flags;
    bool m_turning = false;

    bool m_submitting = false;
    bool m_done = false;
    bool m_timeUp = false;
    QTimer m_ticker;
    QuizClock m_clock = systemQuizClock();
    std::optional<std::chrono::system_clock::time_point> m_deadline;
    int m_remaining = 0;
    // Repetitions of a hand-in that failed after time-up.
    QTimer m_repeatTimer;
    int m_handInRepeats = 0;
    std::optional<std::chrono::system_clock::time_point> m_repeatDue;

    QString m_typedDigits;
    QTimer m_typedTimeout;
};

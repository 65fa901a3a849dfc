// The flag operations of the quiz screen state: marking questions, jumping between the marked
// ones, and the question about them before a hand-in.

#include "app/dialogs.h"
#include "screens/quiz/quiz_screen.h"

#include <QPointer>

void QuizScreenState::restoreFlags(const QList<int> &positions) {
    m_flags.setPositions(positions);
    // Before the start the round's size is not known yet; the start trims them then.
    if (m_started)
        m_flags.keepWithin(count());
    redrawFlags();
}

void QuizScreenState::toggleFlag() {
    // The card is covered while the answers are handed in; the M key keeps to that.
    if (m_submitting || m_done || count() == 0)
        return;
    m_flags.toggle(index());
    redrawFlags();
    keepChange();
}

void QuizScreenState::_nextFlagged() {
    if (const auto next = m_flags.nextAfter(index()))
        _go(*next);
}

void QuizScreenState::redrawFlags() {
    m_cells.refreshFlags();
    emit flagsChanged();
    emit changed();
}

QCoro::Task<bool> QuizScreenState::_askAboutFlagged() {
    QPointer<QuizScreenState> self(this);
    // GCC 12 rejects a braced list as an argument inside a coroutine; name the list.
    const QStringList buttons{QStringLiteral("Bekijken"), QStringLiteral("Toch afronden")};
    const int pressed = co_await Dialogs::instance()->show(
        QStringLiteral("Gemarkeerde vragen"), QuizFlags::flaggedQuestionsText(m_flags.count()),
        buttons, 0);
    if (!self)
        co_return false;
    if (pressed == 0) {
        if (const auto first = m_flags.first())
            _go(*first);
    }
    co_return pressed == 1;
}

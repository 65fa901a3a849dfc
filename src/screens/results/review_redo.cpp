// The review page's "Oefen de foute vragen opnieuw": it runs the result page's action on the
// same result, so both pages keep one set of rules and messages.

#include "screens/results/result_screen.h"
#include "screens/results/review_screen.h"

ResultScreenState &ReviewScreenState::redoer() {
    if (!m_redo) {
        m_redo = std::make_unique<ResultScreenState>();
        m_redo->setDetail(detail());
        m_redo->start();
        connect(m_redo.get(), &ResultScreenState::redoingChanged, this,
                &ReviewScreenState::redoingChanged);
    }
    return *m_redo;
}

bool ReviewScreenState::redoing() const {
    return m_redo && m_redo->redoing();
}

void ReviewScreenState::redo() {
    _redo();
}

QCoro::Task<void> ReviewScreenState::_redo() {
    if (!canRedo())
        co_return;
    // Nothing is touched after the wait: this page may be gone by then.
    co_await redoer()._redo();
}

// The review page's "Oefen de foute vragen opnieuw": it runs the result page's action on the
// same result, so both pages keep one set of rules and messages.

#include "base/detached.h"
#include "screens/results/result_screen.h"
#include "screens/results/review_screen.h"

ResultScreenState &ReviewScreenState::redoer() {
    if (!m_redo) {
        m_redo = std::make_unique<ResultScreenState>();
        // It acts for this page: once the review has left the stack, its outcome is dropped.
        m_redo->setPage(m_page);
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
    runDetached(_redo(), "practise the wrong questions again");
}

QCoro::Task<void> ReviewScreenState::_redo() {
    if (!canRedo())
        co_return;
    // Nothing is touched after the wait: this page may be gone by then.
    co_await redoer()._redo();
}

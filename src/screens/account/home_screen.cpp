/*
 * Keeps the tab selection that the view binds to and runs signing out as a coroutine around a
 * confirmation dialog. Session changes are passed on so that the button label is read again. The
 * page handle taken on completion lets _logout see, after the wait, whether its page is still
 * shown.
 */
#include "screens/account/home_screen.h"

#include "app/dialogs.h"
#include "base/detached.h"
#include "state/session.h"

#include <QPointer>

HomeScreenState::HomeScreenState(QObject *parent)
    : QObject(parent) {
    if (auto *session = Session::instance())
        connect(session, &Session::changed, this, &HomeScreenState::sessionChanged);
}

void HomeScreenState::componentComplete() {
    m_page = Navigator::pageBeingCreated();
}

QString HomeScreenState::signOutLabel() const {
    const auto *session = Session::instance();
    return session && session->isDemo() ? QStringLiteral("Demo stoppen")
                                        : QStringLiteral("Uitloggen");
}

void HomeScreenState::choose(int index) {
    if (index == 1) {
        _openScores();
        return;
    }
    // Choosing the selected first tab again, or an unknown index, emits nothing.
    if (index != 0 || m_tab == 0)
        return;
    m_tab = 0;
    emit tabChanged();
}

void HomeScreenState::_openScores() {
    // All three values are set before the one signal that announces them, so bindings do not see a
    // mix.
    m_tab = 1;
    m_scoresOpened = true;
    ++m_scoresVersion;
    emit tabChanged();
}

QCoro::Task<void> HomeScreenState::_logout() {
    auto *session = Session::instance();
    const bool demo = session->isDemo();
    // The object may be destroyed while the dialog is open. The pointer must be tested first,
    // since m_page is a member of this object.
    QPointer<HomeScreenState> self(this);
    const bool yes = co_await Dialogs::instance()->confirm(
        demo ? QStringLiteral("Demo stoppen?") : QStringLiteral("Uitloggen?"),
        demo ? QStringLiteral("Je gaat terug naar het inlogscherm.")
             : QStringLiteral("Je moet daarna opnieuw inloggen."),
        QStringLiteral("Annuleren"),
        demo ? QStringLiteral("Stoppen") : QStringLiteral("Uitloggen"));
    // A page no longer shown means the session has already signed out: leave it alone.
    if (!self || !m_page.isShown() || !yes)
        co_return;
    co_await session->logout();
}

void HomeScreenState::logout() {
    runDetached(_logout(), "signing out");
}

/*
 * Looks up the signed-in owner's kept attempt and turns it into one dialog. componentComplete()
 * starts _offer() detached; it stops quietly without a session, an owner or an attempt. An expired
 * attempt gets a single button, another one the choice between discarding and continuing. After
 * each wait the session and owner are compared with those from the start, because either may have
 * changed meanwhile. Continuing passes the attempt to the quiz screen, which restores answers,
 * flags, position and deadline from it.
 */
#include "screens/account/resume_offer.h"

#include "app/dialogs.h"
#include "app/navigator.h"
#include "base/detached.h"
#include "state/session.h"

#include <QPointer>
#include <QVariantList>

namespace {
void openQuiz(const OpenedAttempt &opened) {
    // The question list can stay empty: the quiz takes its questions from the test whenever it has
    // one.
    const QVariantMap properties{{QStringLiteral("test"), QVariant::fromValue(opened.test)},
                                 {QStringLiteral("questions"), QVariantList()},
                                 {QStringLiteral("productName"), opened.record.productName},
                                 {QStringLiteral("resume"), QVariant::fromValue(opened)}};
    runDetached(Navigator::instance()->push(QStringLiteral("QuizScreen"), properties),
                "open a kept attempt");
}
} // namespace

ResumeOffer::ResumeOffer(QObject *parent)
    : QObject(parent) {}

QString ResumeOffer::title() {
    return QStringLiteral("Verder waar je was?");
}

QString ResumeOffer::offerText(const OpenedAttempt &opened) {
    const QString what =
        opened.test.isExam() ? QStringLiteral("een proefexamen") : QStringLiteral("een oefening");
    return QStringLiteral("Je was bezig met %1 van %2. Je hebt %3 van de %4 vragen beantwoord.")
        .arg(what, opened.record.productName)
        .arg(opened.answeredCount())
        .arg(opened.test.questions.size());
}

QString ResumeOffer::expiredText() {
    return QStringLiteral("De tijd van dit proefexamen is om. Je antwoorden worden nu ingeleverd.");
}

void ResumeOffer::componentComplete() {
    runDetached(_offer(), "offer a kept attempt");
}

QCoro::Task<void> ResumeOffer::_offer() {
    // Becomes null if this object is destroyed while the attempt is being opened.
    QPointer<ResumeOffer> self(this);
    Session *session = Session::instance();
    if (!session)
        co_return;
    const std::optional<AttemptOwner> owner = session->attemptOwner();
    if (!owner)
        co_return;
    const std::optional<OpenedAttempt> opened = co_await session->attempts().open(*owner);
    // Only for the account still shown: a sign-out meanwhile takes the home screen along.
    if (!self || !opened || Session::instance() != session || session->attemptOwner() != owner)
        co_return;

    if (opened->expired(session->attempts().now())) {
        const QStringList buttons{QStringLiteral("OK")};
        const int pressed = co_await Dialogs::instance()->show(title(), expiredText(), buttons, 0);
        // Dismissed otherwise: kept, and asked again at the next start.
        if (pressed == 0 && Session::instance() == session && session->attemptOwner() == owner)
            openQuiz(*opened);
        co_return;
    }

    // The order fixes the numbers tested below: 0 discards, 1 continues, and any other result
    // leaves the attempt kept.
    const QStringList buttons{QStringLiteral("Weggooien"), QStringLiteral("Verder")};
    const int pressed = co_await Dialogs::instance()->show(title(), offerText(*opened), buttons, 1,
                                                           Dialogs::Tone::Normal, 0);
    // The answer counts while the same account is signed in (a sign-out closes the dialog).
    if (Session::instance() != session || session->attemptOwner() != owner)
        co_return;
    // From here on only the session and the coroutine's own locals are used, so it does not matter
    // whether this object still exists.
    if (pressed == 0)
        session->attempts().drop(opened->record);
    else if (pressed == 1)
        openQuiz(*opened);
}

/*
 * Runs one background update of the mistakes bank at a time and turns the bank's due counts into
 * rows, texts and practice rounds. A new history starts _update, which opens the account's bank,
 * publishes it in m_bank and then reads unread results while BankProgress reports back through
 * changed(). The rows are computed from m_bank on request, and a chosen row goes through _practise
 * and _round to the quiz page. Both coroutines can outlive the card, so after a suspension they
 * test a QPointer before touching members.
 */
#include "screens/results/bank_card_state.h"

#include "app/toasts.h"
#include "base/detached.h"
#include "base/log.h"
#include "state/session.h"

#include <QPointer>
#include <QVariantMap>

BankCardState::BankCardState(QObject *parent)
    : QObject(parent) {}

BankCardState::~BankCardState() {
    stopUpdate();
}

// Works by raising a flag in the BankProgress that the running update shares, so it also takes
// effect from the destructor.
void BankCardState::stopUpdate() {
    // Requests under way still land in the bank; no new one starts.
    if (m_progress)
        m_progress->cancelled = true;
}

void BankCardState::setHistory(const QList<ResultSummary> &history) {
    Session *session = Session::instance();
    m_hasHistory = !history.isEmpty();
    // _update dereferences the owner without testing it and relies on this guard.
    if (session->isDemo() || !session->attemptOwner()) {
        emit changed();
        return;
    }
    runDetached(_update(history), "bring the mistakes bank up to date");
}

void BankCardState::setCourse(const QString &course) {
    if (course == m_course)
        return;
    m_course = course;
    emit changed();
}

QCoro::Task<void> BankCardState::_update(QList<ResultSummary> history) {
    QPointer self(this);
    stopUpdate();
    // Cancelling cannot reach a run still waiting for its bank to open. The number lets such a run
    // notice that a newer history has replaced it, and leave m_bank and m_updating to that newer
    // run.
    const quint64 generation = ++m_generation;
    Session *session = Session::instance();
    const std::optional<AttemptOwner> owner = session->attemptOwner();
    std::shared_ptr<KeptBank> bank = co_await session->banks().open(*owner);
    if (!self || !m_page.isShown() || generation != m_generation || !bank)
        co_return;
    m_bank = bank;
    m_bank->setOnFailure(this, [this] {
        Toasts::instance()->show(
            QStringLiteral("Je foutenbank kon niet worden bewaard. Je voortgang van nu gaat "
                           "mogelijk verloren."));
    });
    auto progress = std::make_shared<BankProgress>();
    // A page that has left the stack (signed out) asks for nothing more, even while the tab
    // lives on through its exit transition.
    progress->wanted = [page = m_page] { return page.isShown(); };
    progress->changed = [self] {
        if (self)
            emit self->changed();
    };
    m_progress = progress;
    // Stays false when the history holds nothing unread, so no progress text appears for an update
    // without work.
    m_updating = !BankUpdate::unread(*bank, history).isEmpty();
    emit changed();
    try {
        co_await BankUpdate::run(bank, session->api(), history, progress);
    } catch (...) {
        // Whatever was read stays read; the rest is read the next time the tab opens.
        qCDebug(lcBank) << "mistakes bank update stopped early";
    }
    if (!self || !m_page.isShown() || generation != m_generation)
        co_return;
    m_updating = false;
    emit changed();
}

bool BankCardState::shown() const {
    Session *session = Session::instance();
    return m_hasHistory && m_bank && !session->isDemo();
}

QString BankCardState::progressText() const {
    if (!m_updating || !m_progress)
        return {};
    return progressTextOf(m_progress->done, m_progress->total);
}

QString BankCardState::progressTextOf(int done, int total) {
    return QStringLiteral("Foutenbank bijwerken… %1 van %2").arg(done).arg(total);
}

double BankCardState::progress() const {
    // Before a total is known the bar stands at 0; dividing 0 by 0 would give NaN. With 3 of 12
    // done the result is 0.25.
    if (!m_progress || m_progress->total == 0)
        return 0.0;
    return double(m_progress->done) / double(m_progress->total);
}

QString BankCardState::countText(int due) {
    return due == 1 ? QStringLiteral("1 vraag om te oefenen")
                    : QStringLiteral("%1 vragen om te oefenen").arg(due);
}

QStringList BankCardState::dueCourses(const MistakeBank &bank, const QString &course) {
    QStringList courses;
    for (const QString &name : bank.courses())
        if ((course.isEmpty() || name == course) && bank.dueCount(name) > 0)
            courses.append(name);
    return courses;
}

// Keeps the order of dueCourses, because practise() takes a row number as an index into that same
// list.
QVariantList BankCardState::rowsOf(const MistakeBank &bank, const QString &course) {
    QVariantList list;
    for (const QString &name : dueCourses(bank, course))
        list.append(QVariantMap{{QStringLiteral("course"), name},
                                {QStringLiteral("countText"), countText(bank.dueCount(name))}});
    return list;
}

QString BankCardState::emptyTextOf(const MistakeBank &bank, const QString &course) {
    if (!dueCourses(bank, course).isEmpty())
        return {};
    // Open questions without a due one mean waiting; no open questions at all means the bank is
    // finished for this filter.
    return bank.openCount(course) > 0
               ? QStringLiteral("Niets te oefenen. Kom morgen terug voor je volgende ronde.")
               : QStringLiteral("Geen foute vragen meer. Knap!");
}

QVariantList BankCardState::rows() const {
    return m_bank ? rowsOf(m_bank->bank(), m_course) : QVariantList();
}

QString BankCardState::emptyText() const {
    return m_bank ? emptyTextOf(m_bank->bank(), m_course) : QString();
}

void BankCardState::practise(int row) {
    if (!m_bank)
        return;
    const QStringList courses = dueCourses(m_bank->bank(), m_course);
    if (row < 0 || row >= courses.size())
        return;
    runDetached(_practise(courses.at(row)), "practise the mistakes bank");
}

QCoro::Task<QList<Question>> BankCardState::_round(QString course) {
    // The local copy keeps the bank alive across the requests below, and nothing after them
    // touches the card itself.
    const std::shared_ptr<KeptBank> bank = m_bank;
    QList<Question> questions;
    if (!bank)
        co_return questions;
    const QList<qint64> ids = bank->bank().round(course);
    // Texts the bank does not hold (its key was lost) come again from their results.
    QList<qint64> holders;
    for (qint64 id : ids) {
        const std::optional<qint64> holder = bank->bank().holderOf(id);
        // Each result is asked for once: if questions 5 and 6 both lack a text and share holder
        // 40, a single redo(40) serves both.
        if (!bank->text(id) && holder && !holders.contains(*holder))
            holders.append(*holder);
    }
    for (qint64 holder : holders)
        bank->keepTexts(co_await Session::instance()->api().redo(holder));
    // Walks the ids again to keep the round's order. A question still without text is left out, so
    // the round can be shorter or empty.
    for (qint64 id : ids)
        if (const std::optional<Question> text = bank->text(id))
            questions.append(*text);
    co_return questions;
}

QCoro::Task<void> BankCardState::_practise(QString course) {
    if (m_practising || !m_bank)
        co_return;
    QPointer self(this);
    // Set before the first suspension, so a second click is already turned away while the texts
    // are being fetched.
    m_practising = true;
    emit changed();
    try {
        const QList<Question> questions = co_await _round(course);
        if (!self || !m_page.isShown())
            co_return;
        if (!questions.isEmpty()) {
            const QVariantMap properties{
                {QStringLiteral("test"), QVariant()},
                {QStringLiteral("questions"), QVariant::fromValue(questions)},
                {QStringLiteral("productName"), course},
                {QStringLiteral("bankRound"), true}};
            // Held busy until the round is over, so a second round cannot start beneath it.
            co_await Navigator::instance()->push(QStringLiteral("QuizScreen"), properties);
        }
    } catch (...) {
        if (self && m_page.isShown())
            Toasts::instance()->showError(std::current_exception());
    }
    if (!self || !m_page.isShown())
        co_return;
    m_practising = false;
    // The round moved questions on: the counts are new.
    emit changed();
}

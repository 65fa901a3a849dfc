/*
 * Decides whether a subject can be practised and opens the setup screen for it. offer() clears the
 * previous state and looks for the product in the session; if it is there, find() reads the
 * subject tree and sets m_found, which makes the offer available. A generation number ties each
 * lookup to its offer, so a late answer cannot bring back an older one.
 */
#include "screens/results/subject_practice.h"

#include "app/navigator.h"
#include "base/detached.h"
#include "screens/setup/subject_pick.h"
#include "state/session.h"

#include <QPointer>
#include <QVariantMap>

SubjectPractice::SubjectPractice(QObject *parent)
    : QObject(parent) {}

SubjectPractice::~SubjectPractice() = default;

void SubjectPractice::offer(qint64 productId, std::optional<SubjectResult> subject) {
    const int generation = ++m_generation;
    m_product.reset();
    m_subject = std::move(subject);
    m_found = false;
    m_looking = false;
    if (const Session *session = Session::instance(); session && m_subject) {
        for (const Product &product : session->products())
            if (product.productId == productId)
                m_product = product;
    }
    // Sent before the lookup, so the previous offer disappears at once instead of staying until
    // the tree arrives.
    emit changed();
    if (m_product)
        runDetached(find(generation), "find the subject to practise");
}

QCoro::Task<void> SubjectPractice::find(int generation) {
    QPointer self(this);
    // Both ids are copied before the wait, because a new offer() may reset or replace the two
    // optionals meanwhile.
    const qint64 productId = m_product->productId;
    const qint64 subjectId = m_subject->subjectId;
    m_looking = true;
    bool found = false;
    try {
        const ProductSubjects tree = co_await Session::instance()->api().subjects(productId);
        found = !subjectsToPractise(tree, subjectId).isEmpty();
    } catch (...) {
        // Without the tree the subject cannot be matched; the offer simply stays away.
    }
    // After a newer offer m_looking and m_found belong to that offer's lookup, so this one leaves
    // them alone.
    if (!self || generation != m_generation)
        co_return;
    m_looking = false;
    m_found = found;
    emit changed();
}

QString SubjectPractice::label() const {
    if (!m_subject)
        return {};
    return QStringLiteral("Oefen ") + m_subject->name.value_or(QString());
}

void SubjectPractice::open() {
    runDetached(_open(), "open the practice of a subject");
}

QCoro::Task<void> SubjectPractice::_open() {
    // The offer may have been withdrawn or replaced since the button was drawn, so its parts are
    // checked again before they are dereferenced.
    if (!m_found || !m_product || !m_subject)
        co_return;
    const QVariantMap properties{{QStringLiteral("product"), QVariant::fromValue(*m_product)},
                                 {QStringLiteral("openAsExam"), false},
                                 {QStringLiteral("practiseSubjectId"), m_subject->subjectId}};
    // How the setup page was closed does not matter here.
    co_await Navigator::instance()->push(QStringLiteral("SetupScreen"), properties);
}

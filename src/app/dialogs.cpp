#include "app/dialogs.h"

#include <QCoreApplication>
#include <QPointer>

#include <QQmlEngine>
#include <algorithm>
#include <memory>

#include <qcorosignal.h>

namespace {
QPointer<Dialogs> s_instance;

class DialogAnswer : public QObject {
    Q_OBJECT
signals:
    void answered(int button);
};
} // namespace

struct Dialogs::Open {
    int id = 0;
    QVariantMap spec;
    DialogAnswer *answer = nullptr;
};

Dialogs::Dialogs(QObject *parent)
    : QObject(parent) {
    s_instance = this;
}

Dialogs::~Dialogs() {
    closeAll();
    // A waiter resumes through a queued call on its answer object; no event loop may come after
    // this (the application is closing), so deliver those calls now rather than leave waiters
    // suspended.
    const QList<QPointer<QObject>> answered = m_answered;
    for (const QPointer<QObject> &answer : answered) {
        if (!answer)
            continue;
        QCoreApplication::sendPostedEvents(answer, QEvent::MetaCall);
    }
}

Dialogs *Dialogs::instance() {
    return s_instance;
}

Dialogs *Dialogs::create(QQmlEngine *engine, QJSEngine *) {
    // A scene shown without the application's services (a test of one view) gets its own.
    if (!instance())
        return new Dialogs(engine);
    auto *dialogs = instance();
    QQmlEngine::setObjectOwnership(dialogs, QQmlEngine::CppOwnership);
    return dialogs;
}

QCoro::Task<int> Dialogs::show(QString title, QString text, QStringList buttons, int emphasized,
                               Tone emphasisTone, int warning) {
    // Owned by this waiter, so that the resumption queued on it cannot be dropped by deleting
    // it first; it goes when the waiter has resumed.
    const std::unique_ptr<DialogAnswer> answer(new DialogAnswer);
    auto *open = new Open;
    open->id = m_nextId++;
    open->answer = answer.get();
    open->spec = QVariantMap{{QStringLiteral("id"), open->id},
                             {QStringLiteral("title"), title},
                             {QStringLiteral("text"), text},
                             {QStringLiteral("buttons"), buttons},
                             {QStringLiteral("emphasized"), emphasized},
                             {QStringLiteral("tone"), int(emphasisTone)},
                             {QStringLiteral("warning"), warning}};
    m_open.append(open);
    // Announced on the next turn of the event loop, so that an answer given straight from the
    // opened signal (a test, a host that closes at once) finds this waiter listening.
    const int id = open->id;
    const QVariantMap spec = open->spec;
    QMetaObject::invokeMethod(
        this,
        [this, id, spec] {
            if (isOpen(id))
                emit opened(id, spec);
        },
        Qt::QueuedConnection);
    emit openCountChanged();
    const auto pressed = co_await qCoro(answer.get(), &DialogAnswer::answered);
    co_return pressed;
}

QCoro::Task<bool> Dialogs::confirm(QString title, QString text, QString noText, QString yesText,
                                   Tone yesTone) {
    // GCC 12 rejects a braced list as an argument inside a coroutine; name the list.
    const QStringList buttons{noText, yesText};
    const int pressed = co_await show(title, text, buttons, 1, yesTone);
    co_return pressed == 1;
}

void Dialogs::answer(int dialogId, int button) {
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i]->id != dialogId)
            continue;
        Open *open = m_open.takeAt(i);
        emit closed(dialogId);
        emit openCountChanged();
        // The waiter resumes on the next turn of the event loop and then lets the answer go.
        emit open->answer->answered(button);
        m_answered.removeIf([](const QPointer<QObject> &gone) { return gone.isNull(); });
        m_answered.append(open->answer);
        delete open;
        return;
    }
}

void Dialogs::closeAll() {
    while (!m_open.isEmpty())
        answer(m_open.last()->id, -1);
    emit closeAllRequested();
}

bool Dialogs::isOpen(int dialogId) const {
    return std::any_of(m_open.begin(), m_open.end(),
                       [dialogId](const Open *open) { return open->id == dialogId; });
}

QList<QVariantMap> Dialogs::openDialogs() const {
    QList<QVariantMap> result;
    for (const Open *open : m_open)
        result.append(open->spec);
    return result;
}

#include "dialogs.moc"

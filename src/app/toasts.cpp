#include "app/toasts.h"

#include "app/error_text.h"
#include "base/notices.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
QPointer<Toasts> s_instance;
}

Toasts::Toasts(QObject *parent)
    : QObject(parent) {
    s_instance = this;
    // The layers below the shell post their messages here (see base/notices.h).
    setNoticeSink([self = QPointer<Toasts>(this)](const QString &text) {
        if (self)
            self->show(text);
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Toasts::hide);
}

Toasts::~Toasts() = default;

Toasts *Toasts::instance() {
    return s_instance;
}

Toasts *Toasts::create(QQmlEngine *engine, QJSEngine *) {
    // A scene shown without the application's services (a test of one view) gets its own.
    if (!instance())
        return new Toasts(engine);
    auto *toasts = instance();
    QQmlEngine::setObjectOwnership(toasts, QQmlEngine::CppOwnership);
    return toasts;
}

void Toasts::show(const QString &text, int milliseconds) {
    m_text = text;
    m_visible = true;
    m_timer.start(milliseconds);
    emit changed();
}

void Toasts::hide() {
    m_timer.stop();
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}

void Toasts::showError(const std::exception_ptr &error) {
    show(errorText(error));
}

#pragma once

// Counts the QObjects alive in this process by class name, through Qt's object hooks: for tests
// that must show an object is released (a leak shows as objects that never go), where the
// objects are made inside Qt and never handed out.

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QtCore/private/qhooks_p.h>

class LiveObjects {
public:
    LiveObjects() {
        QMutexLocker lock(&mutex());
        instance() = this;
        m_previousAdd =
            reinterpret_cast<QHooks::AddQObjectCallback>(qtHookData[QHooks::AddQObject]);
        m_previousRemove =
            reinterpret_cast<QHooks::RemoveQObjectCallback>(qtHookData[QHooks::RemoveQObject]);
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects() {
        QMutexLocker lock(&mutex());
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(m_previousAdd);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(m_previousRemove);
        instance() = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // Objects made since this counter was, still alive, whose class is `className`.
    int count(const char *className) const {
        QMutexLocker lock(&mutex());
        int n = 0;
        for (QObject *object : m_alive)
            n += object->inherits(className) ? 1 : 0;
        return n;
    }

private:
    static void added(QObject *object) {
        QMutexLocker lock(&mutex());
        if (LiveObjects *self = instance()) {
            self->m_alive.insert(object);
            if (self->m_previousAdd)
                self->m_previousAdd(object);
        }
    }
    static void removed(QObject *object) {
        QMutexLocker lock(&mutex());
        if (LiveObjects *self = instance()) {
            self->m_alive.remove(object);
            if (self->m_previousRemove)
                self->m_previousRemove(object);
        }
    }
    static LiveObjects *&instance() {
        static LiveObjects *current = nullptr;
        return current;
    }
    static QMutex &mutex() {
        static QMutex lock;
        return lock;
    }

    QSet<QObject *> m_alive;
    QHooks::AddQObjectCallback m_previousAdd = nullptr;
    QHooks::RemoveQObjectCallback m_previousRemove = nullptr;
};

#include "journal/journal_writer.h"

#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownerOnlyFolder = ownerOnly | QFile::ExeOwner;
} // namespace

JournalWriter::JournalWriter()
    : m_thread([this](std::stop_token stop) { run(stop); }) {}

JournalWriter::~JournalWriter() {
    // What is still waiting is written before the thread stops: a clean exit loses nothing.
    flush();
    m_thread.request_stop();
    m_wake.notify_all();
}

std::shared_ptr<JournalWriter> JournalWriter::shared() {
    static std::mutex mutex;
    static std::weak_ptr<JournalWriter> current;
    const std::lock_guard lock(mutex);
    std::shared_ptr<JournalWriter> writer = current.lock();
    if (!writer) {
        writer = std::make_shared<JournalWriter>();
        current = writer;
    }
    return writer;
}

void JournalWriter::replace(const QString &path, std::function<QByteArray()> contents) {
    enqueue({path, std::move(contents)});
}

void JournalWriter::remove(const QString &path) {
    enqueue({path, {}});
}

void JournalWriter::enqueue(Change change) {
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(change));
    }
    m_wake.notify_one();
}

void JournalWriter::flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
}

void JournalWriter::run(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, stop, [this] { return !m_waiting.empty(); });
        if (m_waiting.empty())
            return; // asked to stop, nothing left
        std::vector<Change> batch(std::make_move_iterator(m_waiting.begin()),
                                  std::make_move_iterator(m_waiting.end()));
        m_waiting.clear();
        m_busy = true;
        lock.unlock();
        for (auto change = batch.begin(); change != batch.end(); ++change) {
            const bool overtaken = std::any_of(change + 1, batch.end(), [&](const Change &later) {
                return later.path == change->path;
            });
            if (!overtaken)
                carryOut(*change);
        }
        lock.lock();
        m_busy = false;
        if (m_waiting.empty())
            m_idle.notify_all();
    }
}

void JournalWriter::carryOut(const Change &change) {
    if (!change.contents) {
        QFile::remove(change.path);
        return;
    }
    const QString folder = QFileInfo(change.path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcQuiz) << "attempt not saved: its folder cannot be made";
        return;
    }
    QFile::setPermissions(folder, ownerOnlyFolder);
    QSaveFile file(change.path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcQuiz) << "attempt not saved:" << file.errorString();
        return;
    }
    // The new file is private before anything is in it.
    file.setPermissions(ownerOnly);
    file.write(change.contents());
    // commit() syncs the new file to the disk, then renames it over the old one.
    if (!file.commit())
        qCWarning(lcQuiz) << "attempt not saved:" << file.errorString();
}

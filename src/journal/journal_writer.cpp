#include "journal/journal_writer.h"

#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownerOnlyFolder = ownerOnly | QFile::ExeOwner;

// A rename or a removal is only lasting once the folder holding it is on the disk: without
// this, a power cut may bring back the state before it.
void syncFolder(const QString &folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        qCWarning(lcQuiz) << "the attempts folder could not be synced:" << ::strerror(errno);
    ::close(fd);
}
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

void JournalWriter::replace(const QString &path, std::function<QByteArray()> contents,
                            std::function<void()> failed) {
    enqueue({path, std::move(contents), std::move(failed)});
}

void JournalWriter::remove(const QString &path) {
    enqueue({path, {}, {}});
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
            if (!overtaken && !carryOut(*change) && change->failed)
                change->failed();
        }
        lock.lock();
        m_busy = false;
        if (m_waiting.empty())
            m_idle.notify_all();
    }
}

bool JournalWriter::carryOut(const Change &change) {
    const QString folder = QFileInfo(change.path).absolutePath();
    if (!change.contents) {
        if (!QFile::remove(change.path) && QFile::exists(change.path)) {
            qCWarning(lcQuiz) << "kept attempt not removed";
            return false;
        }
        syncFolder(folder);
        return true;
    }
    if (!QDir().mkpath(folder)) {
        qCWarning(lcQuiz) << "attempt not saved: its folder cannot be made";
        return false;
    }
    QFile::setPermissions(folder, ownerOnlyFolder);
    QSaveFile file(change.path);
    // Unbuffered, so a write the disk cuts short fails with its own reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcQuiz) << "attempt not saved:" << file.errorString();
        return false;
    }
    // The new file is private before anything is in it.
    file.setPermissions(ownerOnly);
    const QByteArray bytes = change.contents();
    // A full disk or a file size limit cuts a write short, and QSaveFile would still rename the
    // torn file over the good one: only a whole write may replace it. A short write carries no
    // reason; the write of the rest that follows fails with one. (After commit() the error
    // string says nothing useful.)
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 part = file.write(bytes.constData() + written, bytes.size() - written);
        if (part <= 0)
            break;
        written += part;
    }
    if (written != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        // Dropped with the object, the previous file untouched.
        file.cancelWriting();
        qCWarning(lcQuiz) << "attempt not saved, the previous state stays:" << why;
        return false;
    }
    // commit() syncs the new file to the disk, then renames it over the old one.
    if (!file.commit()) {
        qCWarning(lcQuiz) << "attempt not saved:" << file.errorString();
        return false;
    }
    syncFolder(folder);
    return true;
}

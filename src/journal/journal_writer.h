#pragma once

// Writes the journal's files on a thread of its own, so that a choice in the quiz never waits
// for the disk, nor for turning the record into bytes: a change carries a function that makes
// the file's contents, called on the writer's thread. Changes are carried out in the order they
// were asked for; while several changes of one file wait, only the newest is carried out (each
// replaces the whole file, so the older ones would be overwritten at once). A file is replaced
// atomically: a new file is written whole, flushed to the disk and renamed over the old one,
// and the folder is synced after each rename or removal.
//
// One writer serves the whole process, so that every journal object sees the others' changes:
// load() waits for the writer first. The writer ends when its last user lets go of it, after
// carrying out everything still waiting, so a clean exit loses nothing.

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class JournalWriter {
public:
    JournalWriter();
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // The process's writer, made when nobody holds it.
    static std::shared_ptr<JournalWriter> shared();

    // Replaces the file's contents with what `contents` makes (owner-only, in an owner-only
    // folder made as needed). `contents` runs on the writer's thread: it must own its data.
    // When the file cannot be replaced (a full disk), the previous one stays and `failed`, if
    // given, is called on the writer's thread.
    void replace(const QString &path, std::function<QByteArray()> contents,
                 std::function<void()> failed = {});
    void remove(const QString &path);
    // Returns once every change asked for before the call is on the disk (or failed, logged).
    void flush();

private:
    struct Change {
        QString path;
        std::function<QByteArray()> contents; // empty: remove the file
        std::function<void()> failed;
    };

    void enqueue(Change change);
    void run(std::stop_token stop);
    // False when the change did not reach the disk (logged).
    static bool carryOut(const Change &change);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::deque<Change> m_waiting;
    bool m_busy = false;
    // Last: the thread starts once everything above exists and is joined before it goes.
    std::jthread m_thread;
};

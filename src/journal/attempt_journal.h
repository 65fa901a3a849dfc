#pragma once

// The unfinished attempts on disk: one file per account in a folder of the program's data
// folder. Every save replaces the file atomically (a new file is written, flushed to the disk and
// renamed over the old one), so a kill at any moment leaves the previous or the new state, never
// a torn one. Saves and drops are carried out in order by the process's journal writer, off the
// calling thread; a load waits for what is still being written.

#include "journal/attempt_record.h"
#include "journal/journal_writer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AttemptJournal {
public:
    // folder: where the files live; made (owner-only) on the first save.
    explicit AttemptJournal(QString folder);

    const QString &folder() const { return m_folder; }
    QString pathOf(const AttemptOwner &owner) const;

    // Hands the record to the writer; it reaches the disk shortly after, in order. When it
    // cannot (a full disk), the file keeps its previous state and `failed` is called on the
    // writer's thread.
    void save(const AttemptRecord &record, std::function<void()> failed = {});
    // The owner's record, or none. A file that cannot be read or belongs to someone else is
    // removed with one line to the log; `droppedTest` then receives the test id it still names,
    // if any, so its key can go as well.
    std::optional<AttemptRecord> load(const AttemptOwner &owner,
                                      std::optional<qint64> *droppedTest = nullptr);
    void drop(const AttemptOwner &owner);
    // Returns once every save and drop asked for so far is on the disk.
    void flush() { m_writer->flush(); }

private:
    QString m_folder;
    std::shared_ptr<JournalWriter> m_writer;
};

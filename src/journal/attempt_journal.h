#pragma once

// The unfinished attempts on disk: one file per account in a folder of the program's data
// folder. Every save replaces the file atomically (a new file is written, flushed to the disk and
// renamed over the old one), so a kill at any moment leaves the previous or the new state, never
// a torn one. Plain and synchronous: a save is done when it returns.

#include "journal/attempt_record.h"

#include <QString>

#include <optional>

class AttemptJournal {
public:
    // folder: where the files live; made (owner-only) on the first save.
    explicit AttemptJournal(QString folder);

    const QString &folder() const { return m_folder; }
    QString pathOf(const AttemptOwner &owner) const;

    // True when the record reached the disk.
    bool save(const AttemptRecord &record);
    // The owner's record, or none. A file that cannot be read or belongs to someone else is
    // removed with one line to the log.
    std::optional<AttemptRecord> load(const AttemptOwner &owner);
    void drop(const AttemptOwner &owner);

private:
    QString m_folder;
};

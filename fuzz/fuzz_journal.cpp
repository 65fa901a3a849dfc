// The journal's reader over a file of any bytes, for any account: the input's first line is the
// account (its digest as the owner's name, or anything else), the rest is the account's file as
// AttemptJournal::load finds it on the disk. Nothing may come out of load. A record it yields
// belongs to the account asked for and is written back by toJson() (on the writer's thread,
// where an exception would end the program) to the same record; a file it does not yield is gone.

#include "fuzz_input.h"

#include "journal/attempt_journal.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

const QString site = QStringLiteral("Solvinaro");

// A folder in memory where there is one, so that the writer's syncs cost nothing.
QTemporaryDir &folder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fuzz_journal-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_journal-XXXXXX"));
    return dir;
}

bool sameRecord(const AttemptRecord &a, const AttemptRecord &b) {
    return a.owner == b.owner && a.productName == b.productName && a.testId == b.testId &&
           a.type == b.type && a.sealedStart == b.sealedStart && a.answers == b.answers &&
           a.position == b.position && a.deadlineMs == b.deadlineMs && a.changedMs == b.changedMs &&
           a.flags == b.flags;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A dropped file is worth a warning in the program; here it is the common case.
    QLoggingCategory::setFilterRules(QStringLiteral("veltora.*=false"));
    if (!folder().isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input = Fuzz::bytes(data, size);
    const qsizetype endOfLine = input.indexOf('\n');
    const AttemptOwner owner{site, QString::fromUtf8(input.left(endOfLine < 0 ? 0 : endOfLine))};
    const QByteArray contents = endOfLine < 0 ? input : input.mid(endOfLine + 1);

    static AttemptJournal journal(folder().path());
    const QString path = journal.pathOf(owner);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(contents) != contents.size())
            std::abort();
    }

    std::optional<qint64> droppedTest;
    const std::optional<AttemptRecord> record = journal.load(owner, &droppedTest);
    if (!record) {
        if (QFile::exists(path))
            std::abort();
        return 0;
    }
    if (!(record->owner == owner) || droppedTest || !QFile::exists(path))
        std::abort();
    if (!sameRecord(AttemptRecord::fromJson(record->toJson()), *record))
        std::abort();
    QFile::remove(path);
    return 0;
}

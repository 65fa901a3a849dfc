#include "journal/attempt_journal.h"

#include "base/log.h"

#include <QCryptographicHash>
#include <QFile>

#include <exception>

namespace {
// Larger files are not ours: a started test of a few hundred questions stays far below.
constexpr qint64 largestFile = 64 * 1024 * 1024;
} // namespace

AttemptJournal::AttemptJournal(QString folder)
    : m_folder(std::move(folder))
    , m_writer(JournalWriter::shared()) {}

QString AttemptJournal::pathOf(const AttemptOwner &owner) const {
    // One file per account and site; the name gives neither away.
    const QByteArray id = QCryptographicHash::hash(
        owner.site.toUtf8() + '\n' + owner.account.toUtf8(), QCryptographicHash::Sha256);
    return m_folder + QLatin1String("/attempt-") + QString::fromLatin1(id.toHex().left(32)) +
           QLatin1String(".json");
}

void AttemptJournal::save(const AttemptRecord &record, std::function<void()> failed) {
    // The copy shares the record's data (the sealed start above all) and is turned into bytes on
    // the writer's thread; a change overtaken before its turn is never turned into bytes at all.
    m_writer->replace(
        pathOf(record.owner), [record] { return record.toJson(); }, std::move(failed));
}

std::optional<AttemptRecord> AttemptJournal::load(const AttemptOwner &owner,
                                                  std::optional<qint64> *droppedTest) {
    m_writer->flush();
    QFile file(pathOf(owner));
    if (!file.exists())
        return std::nullopt;
    std::optional<AttemptRecord> record;
    QByteArray bytes;
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be opened");
    } else if (file.size() > largestFile) {
        why = QStringLiteral("too large");
    } else {
        try {
            bytes = file.readAll();
            record = AttemptRecord::fromJson(bytes);
            if (!(record->owner == owner)) {
                record.reset();
                why = QStringLiteral("belongs to another account");
            }
        } catch (const std::exception &error) {
            why = QStringLiteral("unreadable (%1)").arg(QString::fromUtf8(error.what()));
        }
    }
    file.close();
    if (!record) {
        qCWarning(lcQuiz) << "kept attempt dropped:" << why;
        if (droppedTest)
            *droppedTest = AttemptRecord::testIdIn(bytes);
        // Through the writer, so the removal is synced like any other.
        m_writer->remove(file.fileName());
        m_writer->flush();
    }
    return record;
}

void AttemptJournal::drop(const AttemptOwner &owner) {
    m_writer->remove(pathOf(owner));
}

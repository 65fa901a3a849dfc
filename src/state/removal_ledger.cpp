/*
 * Keeps a list of unique keys in memory and mirrors it to a file, one key per line. The
 * constructor reads the file once; later changes rewrite it whole.
 */
#include "state/removal_ledger.h"

#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

RemovalLedger::RemovalLedger(QString file)
    : m_file(std::move(file)) {
    if (m_file.isEmpty())
        return;
    QFile saved(m_file);
    if (!saved.open(QIODevice::ReadOnly))
        return; // nothing owed yet
    const QString text = QString::fromUtf8(saved.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!m_keys.contains(line))
            m_keys.append(line);
    }
}

void RemovalLedger::owe(const QString &key) {
    if (m_keys.contains(key))
        return;
    m_keys.append(key);
    _save();
}

void RemovalLedger::settle(const QString &key) {
    if (m_keys.removeAll(key) > 0)
        _save();
}

void RemovalLedger::_save() const {
    if (m_file.isEmpty())
        return;
    if (m_keys.isEmpty()) {
        // No file and an empty list mean the same to the constructor.
        QFile::remove(m_file);
        return;
    }
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // QSaveFile replaces the real file only on commit, so a failed write leaves the previous list
    // intact.
    QSaveFile saved(m_file);
    if (saved.open(QIODevice::WriteOnly)) {
        saved.write(m_keys.join(QLatin1Char('\n')).toUtf8() + '\n');
        if (saved.commit())
            return;
    }
    // The keys still read as missing for the rest of this run.
    qCWarning(lcStore) << "could not note the owed removals in" << m_file;
}

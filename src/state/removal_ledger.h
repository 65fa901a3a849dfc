#pragma once

// The keys whose deletion a secure store refused and still owes. A sign-out the store could not
// carry out must not sign the student in again on the next start, so the keys are noted outside
// the store (the store may be the very thing that fails): in a small file of key names, never
// values, or in memory alone when no file is given.

#include <QString>
#include <QStringList>

class RemovalLedger {
public:
    // file: where the owed keys outlive the program; empty keeps them for this run only.
    explicit RemovalLedger(QString file = {});

    bool owes(const QString &key) const { return m_keys.contains(key); }
    QStringList keys() const { return m_keys; }
    void owe(const QString &key);
    void settle(const QString &key);

    const QString &file() const { return m_file; }

private:
    void _save() const;

    QString m_file;
    QStringList m_keys;
};

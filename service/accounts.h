#pragma once

// The accounts the service knows: the seed accounts from the data files, whose passwords are
// kept only as salted PBKDF2 hashes, and demo accounts made on request and kept in memory.

#include "catalog.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <deque>
#include <optional>

struct Licence {
    qint64 productId = 0;
    QDateTime validFrom;
    QDateTime validUntil;
};

struct Account {
    qint64 userId = 0;
    QString email;
    QString passwordHash;
    std::optional<QString> firstName;
    std::optional<QString> name;
    std::optional<QString> alias;
    QString languageCode = QStringLiteral("NL");
    bool isDemo = false;
    QDateTime createdAt;
    QList<Licence> licences;
};

// What a sign-in on a site gives: the licences in force, or why there are none.
struct Access {
    QString errorCode; // empty when access is granted
    QList<Licence> licences;
};

class Accounts {
public:
    // Licence dates in the file are days relative to `today`, so the seed data never ages.
    static Accounts load(const QString &path, const QDateTime &today);

    const Account *byEmail(const QString &email) const;
    const Account *byId(qint64 userId) const;

    // A fresh demo account holding the site's demo product; demo accounts older than a day
    // are forgotten.
    const Account &createDemo(const ProductRecord &demoProduct, const QDateTime &now,
                              qint64 userId);

    static Access access(const Catalog &catalog, const Account &account, const SiteRecord &site,
                         const QDateTime &now);

private:
    std::deque<Account> m_accounts; // stable addresses
};

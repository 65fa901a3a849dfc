/*
 * Holds the accounts in one deque: load fills it with the seed accounts, createDemo adds demo
 * accounts at the back and drops the expired ones, and the lookups return pointers into it or
 * null. access uses none of that state. It weighs one account's licences against the catalogue, a
 * site and a moment, and gives either the licences in force or one error code.
 */
#include "accounts.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {
// A missing key and an explicit null both give nullopt. A value that is not a string makes get
// throw, which load reports as a malformed file.
std::optional<QString> optionalText(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
} // namespace

Accounts Accounts::load(const QString &path, const QDateTime &today) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    // With exceptions off, broken JSON comes back as a discarded value. That is no array either,
    // so the one check below covers both cases.
    const Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_array())
        throw std::runtime_error("malformed accounts file");
    Accounts accounts;
    try {
        for (const Json &a : json) {
            Account account;
            account.userId = a.at("userId").get<qint64>();
            account.email = QString::fromStdString(a.at("email").get<std::string>());
            account.passwordHash = QString::fromStdString(a.at("passwordHash").get<std::string>());
            account.firstName = optionalText(a, "firstName");
            account.name = optionalText(a, "name");
            account.alias = optionalText(a, "alias");
            account.createdAt = today.addDays(-400);
            for (const Json &l : a.value("licences", Json::array())) {
                Licence licence;
                licence.productId = l.at("productId").get<qint64>();
                // Offsets may be negative: fromDay -10 and untilDay 20 give a licence that began
                // ten days before today. The end is exclusive, because access tests now <
                // validUntil.
                licence.validFrom = today.addDays(l.at("fromDay").get<qint64>());
                licence.validUntil = today.addDays(l.at("untilDay").get<qint64>());
                account.licences.append(licence);
            }
            accounts.m_accounts.push_back(account);
        }
    } catch (const Json::exception &e) {
        throw std::runtime_error(std::string("malformed accounts file: ") + e.what());
    }
    return accounts;
}

// Demo accounts are passed over, so nobody can sign in with a demo address. Case and surrounding
// spaces do not matter.
const Account *Accounts::byEmail(const QString &email) const {
    const QString wanted = email.trimmed();
    for (const Account &account : m_accounts)
        if (!account.isDemo && account.email.compare(wanted, Qt::CaseInsensitive) == 0)
            return &account;
    return nullptr;
}

const Account *Accounts::byId(qint64 userId) const {
    for (const Account &account : m_accounts)
        if (account.userId == userId)
            return &account;
    return nullptr;
}

const Account &Accounts::createDemo(const ProductRecord &demoProduct, const QDateTime &now,
                                    qint64 userId) {
    // Forget old demo accounts from the front; seed accounts are never demo accounts.
    for (auto it = m_accounts.begin(); it != m_accounts.end();) {
        // An account exactly 86,400 seconds old is still kept.
        if (it->isDemo && it->createdAt.secsTo(now) > 24 * 3600)
            it = m_accounts.erase(it);
        else
            ++it;
    }
    Account account;
    account.userId = userId;
    account.email = QStringLiteral("demo-%1@demo.invalid").arg(userId);
    account.name = QStringLiteral("Demo");
    account.isDemo = true;
    account.createdAt = now;
    // Starting a day back makes the licence valid at once, and it outlasts the day after which the
    // account may be dropped.
    account.licences.append({demoProduct.productId, now.addDays(-1), now.addDays(2)});
    m_accounts.push_back(account);
    return m_accounts.back();
}

Access Accounts::access(const Catalog &catalog, const Account &account, const SiteRecord &site,
                        const QDateTime &now) {
    Access result;
    if (account.licences.isEmpty()) {
        result.errorCode = QStringLiteral("no_products");
        return result;
    }
    bool onSite = false;
    bool notYet = false;
    bool validOnSite = false;
    for (const Licence &licence : account.licences) {
        const ProductRecord *product = catalog.product(licence.productId);
        // An account whose licences all name unknown products ends as no_account_for_site.
        if (!product)
            continue;
        const bool valid = licence.validFrom <= now && now < licence.validUntil;
        // Valid licences for other sites are collected too, but they count only if this site
        // grants access.
        if (valid)
            result.licences.append(licence);
        if (product->siteId == site.siteId) {
            onSite = true;
            validOnSite = validOnSite || valid;
            notYet = notYet || now < licence.validFrom;
        }
    }
    // A licence still to come outweighs one that has ended: with one expired yesterday and one
    // starting tomorrow, the code is not_yet_valid.
    if (!onSite)
        result.errorCode = QStringLiteral("no_account_for_site");
    else if (!validOnSite)
        result.errorCode = notYet ? QStringLiteral("not_yet_valid") : QStringLiteral("expired");
    // A refusal never carries licences, not even those valid on another site.
    if (!result.errorCode.isEmpty())
        result.licences.clear();
    return result;
}

/*
 * Opens one bank per account and hands the same object to later callers. open() reads the file
 * first, then asks the secure store for the key: a found key goes to the bank, an absent one is
 * made and stored, and a store that cannot be asked leaves the bank without a key.
 */
#include "journal/banks.h"

#include "base/log.h"
#include "state/secure_store.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
// The line break keeps the two parts apart: without it "ab" + "c" and "a" + "bc" would give one
// id.
QString idOf(const AttemptOwner &owner) {
    return owner.site + QLatin1Char('\n') + owner.account;
}
} // namespace

Banks::Banks(SecureStore &store)
    : m_store(store)
    , m_clock([] { return QDateTime::currentDateTime(); }) {}

// Banks opened before stay with those who hold them, still on the old folder; the next open()
// makes new ones.
void Banks::setFolder(const QString &folder) {
    m_folder = folder;
    m_open.clear();
}

QString Banks::secretKeyOf(const AttemptOwner &owner) {
    return QStringLiteral("vt_bank_%1").arg(owner.account.left(16));
}

std::shared_ptr<KeptBank> Banks::find(const AttemptOwner &owner) const {
    return m_open.value(idOf(owner));
}

QCoro::Task<std::shared_ptr<KeptBank>> Banks::open(AttemptOwner owner) {
    if (m_folder.isEmpty())
        co_return std::shared_ptr<KeptBank>();
    if (auto bank = find(owner))
        co_return bank;
    auto bank = std::make_shared<KeptBank>(owner, m_folder, m_clock);
    bank->load();
    // Kept at once, so a second caller during the lookup below shares this bank.
    m_open.insert(idOf(owner), bank);
    const QString secret = secretKeyOf(owner);
    const StoreLookup lookup = co_await m_store.lookup(secret);
    if (lookup.found()) {
        bank->setKey(QByteArray::fromBase64(lookup.text.toLatin1()));
    } else if (lookup.absent()) {
        QByteArray key(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()),
                                              key.size() / int(sizeof(quint32)));
        // The key is used only once stored: texts sealed under a key that was never stored could
        // not be opened in the next run.
        if (co_await m_store.write(secret, QString::fromLatin1(key.toBase64())))
            bank->setKey(key);
        else
            qCWarning(lcBank) << "mistakes bank: its key could not be stored";
    } else {
        // The store could not be asked: the texts stay sealed as they are and are fetched
        // again meanwhile.
        qCDebug(lcBank) << "mistakes bank: the secure store cannot be read";
    }
    co_return bank;
}

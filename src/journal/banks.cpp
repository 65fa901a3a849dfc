#include "journal/banks.h"

#include "base/log.h"
#include "state/secure_store.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <qcorofuture.h>
#include <qcorosignal.h>

#include <utility>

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

Banks::~Banks() {
    // Whoever waits for a bank being read hears that it will not come.
    m_alive.reset();
    for (const std::shared_ptr<BankOpening> &opening : std::exchange(m_opening, {}))
        emit opening->done();
}

void Banks::setFolder(const QString &folder) {
    m_folder = folder;
    m_open.clear();
    // A read under way for the old folder keeps its bank to itself.
    for (const std::shared_ptr<BankOpening> &opening : std::as_const(m_opening))
        emit opening->done();
    m_opening.clear();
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
    const QString id = idOf(owner);
    if (auto bank = find(owner))
        co_return bank;
    // A read may end after the banks have gone (the session closed meanwhile).
    const std::weak_ptr<const bool> alive = m_alive;
    if (const std::shared_ptr<BankOpening> opening = m_opening.value(id)) {
        co_await qCoro(opening.get(), &BankOpening::done);
        co_return alive.expired() ? std::shared_ptr<KeptBank>() : find(owner);
    }
    const auto opening = std::make_shared<BankOpening>();
    m_opening.insert(id, opening);
    std::shared_ptr<KeptBank> bank = co_await read(owner);
    if (alive.expired())
        co_return bank;
    // Unless the folder changed meanwhile, the bank is this run's from now on.
    if (m_opening.value(id) == opening) {
        m_opening.remove(id);
        m_open.insert(id, bank);
        emit opening->done();
    }
    co_return bank;
}

QCoro::Task<std::shared_ptr<KeptBank>> Banks::read(AttemptOwner owner) {
    auto bank = std::make_shared<KeptBank>(owner, m_folder, m_clock);
    // The file is read while the key is asked for.
    QFuture<KeptBankFile> file = QtConcurrent::run([path = bank->path(), owner, clock = m_clock] {
        return KeptBank::readFile(path, owner, clock);
    });
    const QByteArray key = co_await this->key(owner);
    KeptBankFile read = co_await file;
    bank->adopt(std::move(read));
    if (key.isEmpty()) {
        // The store could not be asked: the texts stay sealed as they are and are fetched
        // again meanwhile.
        co_return bank;
    }
    // The work is named rather than made inside the co_await: GCC 12 destroys the temporaries
    // of a co_await expression twice.
    QFuture<std::optional<QHash<qint64, Question>>> opening =
        QtConcurrent::run([key, sealed = bank->sealedTexts(), questions = bank->bank()] {
            return KeptBank::openTexts(key, sealed, questions);
        });
    std::optional<QHash<qint64, Question>> texts = co_await opening;
    bank->setKey(key, std::move(texts));
    co_return bank;
}

QCoro::Task<QByteArray> Banks::key(AttemptOwner owner) {
    // The banks may be gone when the lookup ends; the store outlives them.
    SecureStore &store = m_store;
    const QString secret = secretKeyOf(owner);
    const StoreLookup lookup = co_await store.lookup(secret);
    if (lookup.found())
        co_return QByteArray::fromBase64(lookup.text.toLatin1());
    if (!lookup.absent()) {
        qCDebug(lcBank) << "mistakes bank: the secure store cannot be read";
        co_return QByteArray();
    }
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()),
                                          key.size() / int(sizeof(quint32)));
    if (co_await store.write(secret, QString::fromLatin1(key.toBase64())))
        co_return key;
    qCWarning(lcBank) << "mistakes bank: its key could not be stored";
    co_return QByteArray();
}

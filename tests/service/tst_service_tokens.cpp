// Access tokens and sealed content of the course service.

#include "content_sealer.h"
#include "crypto.h"
#include "tokens.h"

#include <QTest>

// Time is passed in as an argument and keys are fixed, so expiry and signatures can be checked
// exactly, without waiting or a running service.
class TestServiceTokens : public QObject {
    Q_OBJECT

private:
    // A fixed moment instead of the current time; the tests reach later moments by adding seconds
    // to it.
    const QDateTime m_now = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    // The second argument is the lifetime in seconds: tokens issued at m_now expire at 12:10:00.
    const TokenIssuer m_issuer{QByteArrayLiteral("test-signing-key-0123456789"), 600};

private slots:
    void issuedTokenVerifiesWithItsClaims() {
        TokenClaims issued;
        const QString token = m_issuer.issue(42, QStringLiteral("Solvinaro"), true, m_now, &issued);
        // 599 seconds is the last whole second of validity. The "expired" row of refused_data()
        // checks the other side: at 600 the token is already refused.
        const auto claims = m_issuer.verify(token, m_now.addSecs(599));
        QVERIFY(claims);
        QCOMPARE(claims->userId, 42);
        QCOMPARE(claims->siteCode, QStringLiteral("Solvinaro"));
        QVERIFY(claims->isDemo);
        QCOMPARE(claims->jti, issued.jti);
        QCOMPARE(claims->expiresAt, m_now.addSecs(600));
    }

    void everyTokenHasItsOwnJti() {
        TokenClaims a;
        TokenClaims b;
        // User, site, demo flag and time are equal in both calls, so a jti derived from those
        // alone would repeat and fail the test.
        m_issuer.issue(1, QStringLiteral("Solvinaro"), false, m_now, &a);
        m_issuer.issue(1, QStringLiteral("Solvinaro"), false, m_now, &b);
        QVERIFY(!a.jti.isEmpty());
        QVERIFY(a.jti != b.jti);
    }

    void refused_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("secondsLater");
        const QString good = m_issuer.issue(7, QStringLiteral("Solvinaro"), false, m_now);
        // Header, payload and signature, in that order. The rows below recombine these parts so
        // that each token is wrong in one chosen way.
        const QStringList parts = good.split(QLatin1Char('.'));
        // Same lifetime and, below, the same claims as the good token; just the key differs, so
        // only the signature can cause the refusal.
        const TokenIssuer other(QByteArrayLiteral("another-signing-key-9876543210"), 600);

        QTest::newRow("expired") << good << 600;
        QTest::newRow("other key")
            << other.issue(7, QStringLiteral("Solvinaro"), false, m_now) << 0;
        // The payload claims another user; the signature no longer fits.
        const QByteArray forged = ServiceCrypto::base64Url(
            R"({"sub":"8","site":"Solvinaro","demo":false,"jti":"x","iat":1,"exp":99999999999})");
        // Header and signature are genuine, and the payload's `exp` lies far in the future, so
        // expiry cannot be what refuses this token.
        QTest::newRow("altered payload")
            << parts[0] + QLatin1Char('.') + QString::fromLatin1(forged) + QLatin1Char('.') +
                   parts[2]
            << 0;
        // An unsigned token must not pass, whatever its header claims.
        const QByteArray none = ServiceCrypto::base64Url(R"({"alg":"none","typ":"JWT"})");
        // The closing dot leaves an empty signature, so the token still has three parts and is not
        // refused merely for their number.
        QTest::newRow("alg none") << QString::fromLatin1(none) + QLatin1Char('.') + parts[1] +
                                         QLatin1Char('.')
                                  << 0;
        QTest::newRow("two parts") << parts[0] + QLatin1Char('.') + parts[1] << 0;
        // An empty string splits into no usable parts; verify() has to return nothing rather than
        // index into them.
        QTest::newRow("empty") << QString() << 0;
    }

    void refused() {
        QFETCH(QString, token);
        QFETCH(int, secondsLater);
        QVERIFY(!m_issuer.verify(token, m_now.addSecs(secondsLater)));
    }

    // The key derivation the client repeats: HMAC-SHA-256 keyed with the master key's own bytes
    // over "vt-content-v1:" and the jti.
    void contentKeyFollowsTheSharedDerivation() {
        const QByteArray master = "VeltoraDevelopmentContentKey0123456789abcdefghij";
        const QByteArray key = ContentSealer::keyFor(master, QStringLiteral("abc"));
        // Written out for the jti "abc". A change to the prefix or to the order of prefix and jti
        // breaks this comparison.
        QCOMPARE(key, ServiceCrypto::hmacSha256(master, "vt-content-v1:abc"));
        // RFC 4231 test case 2 keeps the HMAC itself honest.
        QCOMPARE(ServiceCrypto::hmacSha256("Jefe", "what do ya want for nothing?").toHex(),
                 QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    }

    void sealedContentOpensOnlyUnderItsOwnJti() {
        const QByteArray master = "VeltoraDevelopmentContentKey0123456789abcdefghij";
        const ContentSealer sealer(master, QStringLiteral("jti-1"));
        // Markup, an entity and non-ASCII letters must survive unchanged. The dash takes three
        // bytes in UTF-8 and each é two, so this text has four more bytes than characters; the
        // size check below therefore counts bytes.
        const QString text = QStringLiteral("Wat is een <b>RI&amp;E</b>? – één vraag");
        const QString sealed = sealer.seal(text);
        QVERIFY(sealed.startsWith(QLatin1String("enc1:")));
        QVERIFY(!sealed.contains(QLatin1String("RI&amp;E")));
        QString opened;
        QVERIFY(sealer.open(sealed, &opened));
        QCOMPARE(opened, text);
        // Same master key but another jti gives another content key, so opening must report
        // failure instead of returning garbled text.
        QVERIFY(!ContentSealer(master, QStringLiteral("jti-2")).open(sealed, &opened));
        // Nonce 12 + tag 16 bytes around the ciphertext; fresh nonces make equal texts differ.
        QCOMPARE(QByteArray::fromBase64(sealed.mid(5).toLatin1()).size(),
                 text.toUtf8().size() + 28);
        QVERIFY(sealer.seal(text) != sealed);
    }

    void passwordHashesVerifyOnlyTheirPassword() {
        const QString stored = ServiceCrypto::hashPassword(QStringLiteral("Oefenen2024!"), 1000);
        // The scheme and iteration count are part of the stored string, so verifyPassword() can be
        // given that string without a separate count.
        QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
        QVERIFY(ServiceCrypto::verifyPassword(QStringLiteral("Oefenen2024!"), stored));
        QVERIFY(!ServiceCrypto::verifyPassword(QStringLiteral("oefenen2024!"), stored));
        // A stored value without the expected structure counts as a mismatch.
        QVERIFY(!ServiceCrypto::verifyPassword(QStringLiteral("Oefenen2024!"),
                                               QStringLiteral("plain")));
        // Equal passwords give different strings, so stored hashes must be checked with
        // verifyPassword() and not compared with each other.
        QVERIFY(ServiceCrypto::hashPassword(QStringLiteral("x"), 1000) !=
                ServiceCrypto::hashPassword(QStringLiteral("x"), 1000));
    }
};

QTEST_GUILESS_MAIN(TestServiceTokens)
#include "tst_service_tokens.moc"

// A task nobody awaits: its failure reaches the log with what it was doing and the failure's
// type, readable as written in the code, and never with the failure's text.

#include "api/api_exception.h"
#include "base/detached.h"

#include <QtTest>

#include <qcorotask.h>

#include <stdexcept>

namespace {
QCoro::Task<void> failWith(int kind) {
    if (kind == 0)
        throw std::runtime_error("de inhoud van een vraag");
    throw ApiException(QStringLiteral("server_error"), QStringLiteral("de inhoud van een vraag"));
    co_return;
}
} // namespace

class DetachedTest : public QObject {
    Q_OBJECT

private slots:
    void failureIsLoggedByItsType_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a standard error") << 0 << "detached task failed: work - std::runtime_error";
        QTest::newRow("the service's error") << 1 << "detached task failed: work - ApiException";
    }
    void failureIsLoggedByItsType() {
        QFETCH(int, kind);
        QFETCH(QString, logged);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        runDetached(failWith(kind), "work");
    }
};

QTEST_GUILESS_MAIN(DetachedTest)
#include "detached_test.moc"

// Renders the sign-in page and the home screen to PNG files beside the widget gallery, at a
// narrow and a wide width, signed out, signed in and in the demo, to check the look by eye.
// A page fails when it logs a QML warning. Pictures are taken once the page has settled: no
// animation under way (the e-mail field's label floats up as it takes the focus) and every hero
// text shadow drawn.

#include "account_fixture.h"
#include "gallery.h"

#include "screens/account/login_screen.h"
#include "theme.h"

#include <QDir>

#include <algorithm>

namespace {

// Whether anything below `root` still moves: a running animation that ends by itself (an
// endless one, such as a spinner's, never settles), or a hero shadow not yet drawn.
bool settling(QObject *root) {
    const auto objects = root->findChildren<QObject *>();
    return std::any_of(objects.begin(), objects.end(), [](QObject *object) {
        if (object->inherits("QQuickAbstractAnimation"))
            return object->property("running").toBool() && object->property("loops").toInt() > 0;
        if (object->inherits("SoftShadow"))
            return !object->property("ready").toBool();
        return false;
    });
}

AccountServer::Json product(qint64 id, const char *name, bool canDoExam) {
    return AccountServer::Json{{"productId", id},
                               {"name", name},
                               {"siteId", 1},
                               {"siteName", "Solvinaro"},
                               {"validUntil", "2026-08-31T00:00:00"},
                               {"canDoExam", canDoExam}};
}
} // namespace

class AccountGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }

    void render_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("session");
        QTest::addColumn<int>("width");
        for (int width : {400, 1200}) {
            const struct {
                const char *name, *page, *session;
            } rows[] = {{"login", "LoginScreen", "signed out"},
                        {"login_error", "LoginScreen", "expired"},
                        {"home", "HomeScreen", "account"},
                        {"home_demo", "HomeScreen", "demo"}};
            for (const auto &row : rows) {
                const QByteArray tag = QStringLiteral("%1@%2").arg(row.name).arg(width).toUtf8();
                QTest::newRow(tag.constData())
                    << QString::fromLatin1(row.name) << QString::fromLatin1(row.page)
                    << QString::fromLatin1(row.session) << width;
            }
        }
    }

    void render() {
        QFETCH(QString, name);
        QFETCH(QString, page);
        QFETCH(QString, session);
        QFETCH(int, width);

        AccountFixture f;
        f.service.user = AccountServer::Json{{"userId", 1}, {"firstName", "Anne"}};
        f.service.products = AccountServer::Json::array({product(1, "Solvina basis", true),
                                                         product(2, "Solvina gevorderd", true),
                                                         product(3, "Regels en normen", false)});
        f.start();
        if (session == QLatin1String("account"))
            runTask(f.session->login(f.service.email, f.service.password));
        else if (session == QLatin1String("demo"))
            runTask(f.session->startDemo());

        GalleryMessages messages;

        QQuickItem *root = f.show(page, width, width < 700 ? 1100 : 900);
        QVERIFY2(root, qPrintable(messages.text()));
        if (session == QLatin1String("expired")) {
            auto *state = root->findChild<LoginScreenState *>();
            f.service.loginFailure = AccountServer::Failure{403, "expired"};
            state->setEmail(f.service.email);
            runTask(state->_login(f.service.password));
            QVERIFY(f.find("errorBox")->isVisible());
        }
        QTRY_VERIFY(!settling(root));
        // Grab only after a frame of the settled page has been drawn.
        QSignalSpy frames(f.view.get(), &QQuickWindow::frameSwapped);
        f.view->update();
        QVERIFY(frames.wait());

        QVERIFY(saveGalleryPicture(f.view.get(), QStringLiteral("%1_%2").arg(name).arg(width)));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.text()));
    }
};

QTEST_MAIN(AccountGalleryTest)
#include "account_gallery_test.moc"

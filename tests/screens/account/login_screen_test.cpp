// The sign-in page against a scripted course service: validation, what is sent, the busy
// rules, the follow-up buttons of each failure and the demo block; and the page itself on the
// offscreen platform for what only the view can get wrong.

#include "account_fixture.h"

#include "screens/account/login_screen.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
// Keys of the stored entries that a test hands to start() when the app has to begin with a
// remembered account.
const QString kEmail = QStringLiteral("vt_email");
const QString kPassword = QStringLiteral("vt_password");

// Throws when the body is not valid JSON, so a malformed request cannot pass for an empty one.
Json bodyOf(const RecordedRequest &request) {
    return Json::parse(request.body.toStdString());
}
} // namespace

// Two kinds of test share the fixture: some drive a bare LoginScreenState, others load the page
// with show() and take the state out of the loaded view. In both, the service's script (password,
// failure, delay) is set first, then start() runs, and only then is the state or page made.
class LoginScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void invalidInputShowsMessagesAndSendsNothing_data();
    void invalidInputShowsMessagesAndSendsNothing();
    void emailIsTrimmedAndPasswordSentAsTyped();
    void followUpButtonsByCode_data();
    void followUpButtonsByCode();
    void demoClearsSignInError();
    void failedDemoShowsItsErrorInTheDemoBlock();
    void rememberedEmailHidesDemo();
    void accountSignOutBringsDemoBack();
    void networkFailureAtStartOffersRetry();
    void enterMovesOnAndSubmitsButNotWhileBusy();
    void resizeKeepsTextAndError();

private:
    // Made anew for each data row, so recorded requests and a signed-in session do not carry over
    // to the next one.
    std::unique_ptr<AccountFixture> f;
};

// Stops short of start(), because the tests differ in the stored entries, the origin and the
// service script that must be in place before it.
void LoginScreenTest::init() {
    f = std::make_unique<AccountFixture>();
}

void LoginScreenTest::cleanup() {
    f.reset();
}

// An empty expected text means that field must show no message. An address without an @ gets the
// same message as an empty one, and the two fields are judged separately: "anne" with a password
// gives an email error only.
void LoginScreenTest::invalidInputShowsMessagesAndSendsNothing_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("emailError");
    QTest::addColumn<QString>("passwordError");

    const QString noEmail = QStringLiteral("Vul je e-mailadres in");
    const QString noPassword = QStringLiteral("Vul je wachtwoord in");
    QTest::newRow("both empty") << ""
                                << "" << noEmail << noPassword;
    QTest::newRow("no @, no password") << "anne.example.org"
                                       << "" << noEmail << noPassword;
    QTest::newRow("no @") << "anne"
                          << "geheim" << noEmail << "";
    QTest::newRow("no password") << "anne@example.org"
                                 << ""
                                 << "" << noPassword;
}

// Calls _login() straight on the state, so the rules are tested without a page or a button in
// between.
void LoginScreenTest::invalidInputShowsMessagesAndSendsNothing() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, emailError);
    QFETCH(QString, passwordError);

    f->start();
    LoginScreenState state;
    state.setEmail(email);
    runTask(state._login(password));

    QCOMPARE(state.emailError(), emailError);
    QCOMPARE(state.passwordError(), passwordError);
    QVERIFY(!state.busy());
    // Not being signed in would also be true after a refusal by the service. Only the empty
    // request list shows that the input was stopped before it was sent.
    QVERIFY(f->service.logins().isEmpty());
    QVERIFY(!f->session->signedIn());
}

// The address has a space and a tab in front and spaces behind; the password has spaces at both
// ends and one in the middle. The first must lose its padding, the second must arrive character
// for character.
void LoginScreenTest::emailIsTrimmedAndPasswordSentAsTyped() {
    f->service.password = QStringLiteral("  geh eim ");
    f->start();
    LoginScreenState state;
    state.setEmail(QStringLiteral(" \tanne@example.org  "));
    runTask(state._login(QStringLiteral("  geh eim ")));

    // Checked before first() below, which may not be called on an empty list; a failing QCOMPARE
    // leaves the function.
    QCOMPARE(f->service.logins().size(), 1);
    const Json sent = bodyOf(f->service.logins().first());
    QCOMPARE(sent["email"], "anne@example.org");
    QCOMPARE(sent["password"], "  geh eim ");
    QVERIFY(f->session->signedIn());
    QCOMPARE(state.errorText(), QString());
    QVERIFY(!state.busy());
}

// The three 403 codes come with an order button, whose label differs for an expired account. An
// empty orderLabel stands for a button that must stay hidden.
void LoginScreenTest::followUpButtonsByCode_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("orderLabel");

    QTest::newRow("expired") << 403 << QByteArray("expired")
                             << "Je toegang is verlopen. Verleng je account via de website."
                             << "Verlengen of opnieuw bestellen";
    QTest::newRow("no_products") << 403 << QByteArray("no_products")
                                 << "Dit account heeft geen producten om mee te oefenen."
                                 << "Bestel Solvinaro";
    QTest::newRow("no_account_for_site") << 403 << QByteArray("no_account_for_site")
                                         << "Dit account heeft geen producten voor deze site."
                                         << "Bestel Solvinaro";
    QTest::newRow("invalid_credentials")
        << 401 << QByteArray("invalid_credentials") << "E-mailadres of wachtwoord is niet juist."
        << "";
}

// Takes the state from the loaded page, so the failure set by _login() has to travel through the
// bindings to the error box and its buttons.
void LoginScreenTest::followUpButtonsByCode() {
    QFETCH(int, status);
    QFETCH(QByteArray, code);
    QFETCH(QString, message);
    QFETCH(QString, orderLabel);

    f->service.loginFailure = AccountServer::Failure{status, code};
    f->start();
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));
    // Found by type below the root object. findChild() gives null when there is none, hence the
    // check before its first use.
    auto *loginState = f->view->rootObject()->findChild<LoginScreenState *>();
    QVERIFY(loginState);

    loginState->setEmail(QStringLiteral("anne@example.org"));
    runTask(loginState->_login(QStringLiteral("geheim")));

    QCOMPARE(loginState->errorText(), message);
    QCOMPARE(loginState->errorCode(), QString::fromLatin1(code));
    auto *box = f->find("errorBox");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->property("text").toString(), message);
    auto *order = f->find("errorOrderButton");
    // The button must exist in every row, also where it is hidden: only its visibility depends on
    // the code.
    QVERIFY(order);
    QCOMPARE(order->isVisible(), !orderLabel.isEmpty());
    // A hidden button's label is left unchecked, as nobody sees it.
    if (!orderLabel.isEmpty())
        QCOMPARE(order->property("label").toString(), orderLabel);
    // The service did answer here, so trying again is not offered; that button belongs to a failed
    // connection.
    QVERIFY(!f->find("retryButton")->isVisible());
    QVERIFY(!f->session->signedIn());
}

// First leaves a sign-in error behind, then starts the demo and looks at the state twice: while
// the demo is under way and after it has ended.
void LoginScreenTest::demoClearsSignInError() {
    f->service.loginFailure = AccountServer::Failure{401, "invalid_credentials"};
    f->start();
    LoginScreenState state;
    state.setEmail(QStringLiteral("anne@example.org"));
    runTask(state._login(QStringLiteral("fout")));
    QVERIFY(!state.errorText().isEmpty());

    // Held in a variable and not waited for yet: the call runs up to its first wait and returns,
    // which leaves room for the checks in between.
    auto demo = state._demo();
    // Cleared as the demo starts, not only once it has succeeded.
    QVERIFY(state.demoBusy());
    QCOMPARE(state.errorText(), QString());
    QCOMPARE(state.errorCode(), QString());
    runTask(std::move(demo));
    QVERIFY(!state.demoBusy());
    QCOMPARE(state.demoError(), QString());
    QVERIFY(f->session->isDemo());
}

// With an origin that cannot be reached the demo fails, and its message must land in demoError
// alone, leaving the sign-in error empty.
void LoginScreenTest::failedDemoShowsItsErrorInTheDemoBlock() {
    f->start({}, deadOrigin());
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 400));
    auto *state = f->view->rootObject()->findChild<LoginScreenState *>();
    QVERIFY(state);

    runTask(state->_demo());

    QCOMPARE(state->demoError(),
             QStringLiteral("Geen verbinding met de server. Controleer je internetverbinding."));
    QCOMPARE(state->errorText(), QString());
    QVERIFY(f->find("demoErrorBox")->isVisible());
    QVERIFY(!f->find("errorBox")->isVisible());
    // The failed attempt must release the button, so the demo can be tried again.
    QVERIFY(f->find("demoButton")->isEnabled());
}

// No sign-in is done from the page here: the error of the attempt at start-up must be there as
// soon as the page opens.
void LoginScreenTest::rememberedEmailHidesDemo() {
    // A changed password at start-up: the address stays, the error explains.
    f->start({{kEmail, QStringLiteral("anne@example.org")}, {kPassword, QStringLiteral("oud")}});
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));

    QCOMPARE(f->find("emailField")->property("text").toString(),
             QStringLiteral("anne@example.org"));
    QVERIFY(!f->find("demoBlock")->isVisible());
    QCOMPARE(f->find("errorBox")->property("text").toString(),
             QStringLiteral("Je wachtwoord is gewijzigd of niet meer geldig. Log opnieuw in."));
    QVERIFY(!f->find("retryButton")->isVisible());
}

// Signs in and out through the session before the page is made, so the page only sees what the
// sign-out left behind.
void LoginScreenTest::accountSignOutBringsDemoBack() {
    f->start();
    runTask(f->session->login(f->service.email, f->service.password));
    // Makes sure an address was remembered at all; without this the empty field further down would
    // prove nothing.
    QVERIFY(f->session->email().has_value());
    runTask(f->session->logout());

    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));
    QCOMPARE(f->find("emailField")->property("text").toString(), QString());
    QVERIFY(f->find("demoBlock")->isVisible());
    QVERIFY(!f->find("errorBox")->isVisible());
}

void LoginScreenTest::networkFailureAtStartOffersRetry() {
    f->start({{kEmail, QStringLiteral("anne@example.org")}, {kPassword, QStringLiteral("geheim")}},
             deadOrigin());
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));
    auto *state = f->view->rootObject()->findChild<LoginScreenState *>();
    QVERIFY(state);
    const QString offline = QStringLiteral(
        "Geen verbinding met de server. Controleer je internet en probeer het opnieuw.");
    QCOMPARE(f->find("errorBox")->property("text").toString(), offline);
    auto *retry = f->find("retryButton");
    QVERIFY(retry->isVisible());
    QCOMPARE(retry->property("text").toString(), QStringLiteral("Opnieuw proberen"));

    QMetaObject::invokeMethod(retry, "clicked");
    QVERIFY(state->retrying());
    QVERIFY(retry->property("busy").toBool());
    // A busy button stays enabled, so that it keeps the keyboard focus; it takes no press.
    QVERIFY(retry->isEnabled());
    // Other buttons are not held up by a retry.
    QVERIFY(f->find("loginButton")->isEnabled());

    QTRY_VERIFY(!state->retrying());
    QVERIFY(!retry->property("busy").toBool());
    QVERIFY(retry->isEnabled());
    QCOMPARE(state->errorText(), offline);
    QCOMPARE(state->errorCode(), QStringLiteral("network"));
}

void LoginScreenTest::enterMovesOnAndSubmitsButNotWhileBusy() {
    // Holds the service's answer back, so the keys and the busy checks below fall while the
    // request is on its way.
    f->service.loginDelay = std::chrono::milliseconds(300);
    f->start();
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));
    auto *state = f->view->rootObject()->findChild<LoginScreenState *>();
    auto *email = f->find("emailField");
    auto *password = f->find("passwordField");

    email->forceActiveFocus();
    typeText(f->view.get(), QStringLiteral("anne@example.org"));
    // In the email field Return only moves the focus; the empty request list below shows that it
    // does not submit as well.
    QTest::keyClick(f->view.get(), Qt::Key_Return);
    QVERIFY(password->hasActiveFocus());
    QVERIFY(f->service.logins().isEmpty());

    typeText(f->view.get(), QStringLiteral("geheim"));
    QTest::keyClick(f->view.get(), Qt::Key_Return);
    // Checked without waiting: the page must be busy as soon as the key press is handled, or a
    // quick second one could send again.
    QVERIFY(state->busy());
    QVERIFY(!f->find("loginButton")->isEnabled());
    QVERIFY(!f->find("demoButton")->isEnabled());

    // Waits until the first request has arrived, so the next key press surely comes during it.
    QTRY_COMPARE(f->service.logins().size(), 1);
    QTest::keyClick(f->view.get(), Qt::Key_Enter);
    QVERIFY(state->busy());

    QTRY_VERIFY(f->session->signedIn());
    // Counted again after the sign-in: the second key press was dropped, not kept for later.
    QCOMPARE(f->service.logins().size(), 1);
    // Signed in, the root replaces the page: it stays busy until then rather than offering its
    // button again for a moment.
    QVERIFY(state->busy());
    QVERIFY(!f->find("loginButton")->isEnabled());
}

// The item pointers taken at the start are used after each resize, so the layout has to move the
// same fields and not build new ones, which would lose the typed text.
void LoginScreenTest::resizeKeepsTextAndError() {
    f->service.loginFailure = AccountServer::Failure{401, "invalid_credentials"};
    f->start();
    QVERIFY(f->show(QStringLiteral("LoginScreen"), 1200));
    auto *state = f->view->rootObject()->findChild<LoginScreenState *>();
    auto *email = f->find("emailField");
    auto *password = f->find("passwordField");
    email->forceActiveFocus();
    typeText(f->view.get(), QStringLiteral("anne@example.org"));
    password->forceActiveFocus();
    typeText(f->view.get(), QStringLiteral("fout"));
    // Only the password is passed; the address must have reached the state from the field by
    // typing.
    runTask(state->_login(password->property("text").toString()));
    QVERIFY(f->find("errorBox")->isVisible());

    auto *panel = f->find("brandPanel");
    auto *form = f->find("loginForm");
    // Side by side: the form starts where the panel ends.
    QVERIFY(form->x() > 0);
    QCOMPARE(panel->height(), form->height());

    // 699 and 700 lie on either side of the layout switch: at 699 the form drops below the panel,
    // at 700 it stands beside it again.
    f->view->resize(699, 900);
    QTRY_COMPARE(form->x(), 0.0);
    QVERIFY(form->y() >= panel->height());
    QCOMPARE(email->property("text").toString(), QStringLiteral("anne@example.org"));
    QCOMPARE(password->property("text").toString(), QStringLiteral("fout"));
    QVERIFY(f->find("errorBox")->isVisible());

    f->view->resize(700, 900);
    QTRY_VERIFY(form->x() > 0);
    QCOMPARE(password->property("text").toString(), QStringLiteral("fout"));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"

// Records read from JSON text: each case is the JSON of one answer and either the record's
// text or a parse error.

#include "api/api_exception.h"
#include "api/models.h"

#include "record_text.h"

#include <QtTest>

namespace {

QString bool01(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The three name fields are written as they were read, next to displayName(), so a row shows that
// blanks are dropped only in the display name.
QString userText(const AppUser &u) {
    return QStringLiteral("%1/%2/%3 -> \"%4\"")
        .arg(text(u.firstName), text(u.name), text(u.alias), u.displayName());
}

// In a chain, each arg() call fills the lowest-numbered markers still left, so the calls must stay
// in marker order. Numbers get their own call because the form with several arguments takes
// strings only.
QString productText(const Product &p) {
    return QStringLiteral("%1 \"%2\" image=%3 site=%4 %5 valid=%6 exam=%7")
        .arg(p.productId)
        .arg(p.name, text(p.imageUrl))
        .arg(p.siteId)
        .arg(text(p.siteName), text(p.validUntil), bool01(p.canDoExam));
}

// Products are cut down to their ids, as productText() covers their fields. The expiry time is
// left out: it can fall back to the moment of reading, which no fixed expected text could match.
QString tokenText(const TokenResponse &t) {
    return QStringLiteral("\"%1\" demo=%2 user=%3 products=%4")
        .arg(t.accessToken, bool01(t.isDemo), userText(t.user),
             listText(t.products, [](const Product &p) { return QString::number(p.productId); }));
}

QString subjectText(const Subject &s) {
    return QStringLiteral("%1:\"%2\":%3").arg(s.subjectId).arg(s.name).arg(s.questionCount);
}

// Writes the two-level tree, main subjects with their subjects in brackets. The limits come in the
// order exercise questions, exam questions, seconds per question; an answer without limits shows
// 0/50/0, so only the exam count has a default other than zero.
QString subjectsText(const ProductSubjects &s) {
    const auto main = [](const MainSubject &m) {
        return QStringLiteral("%1:\"%2\":%3:%4:%5")
            .arg(m.subjectId)
            .arg(m.name, text(m.imageUrl))
            .arg(m.questionCount)
            .arg(listText(m.subjects, subjectText));
    };
    return QStringLiteral("all=%1 exam=%2 limits=%3/%4/%5 %6")
        .arg(bool01(s.examAllMainSubjects), bool01(s.canDoExam))
        .arg(s.limits.maxExerciseQuestions)
        .arg(s.limits.examQuestions)
        .arg(s.limits.maxSecondsPerQuestion)
        .arg(listText(s.mainSubjects, main));
}

QString questionText(const Question &q) {
    const auto answer = [](const Answer &a) {
        // isCorrect has three states, true, false and none, and the text keeps "marked wrong"
        // apart from "not marked".
        return QStringLiteral("%1:\"%2\":%3").arg(a.answerId).arg(a.text, text(a.isCorrect));
    };
    // "given" is the field as read, while "correct" is what correctId() works out from the stated
    // id and the marked answers.
    return QStringLiteral("%1 \"%2\" fb=%3 img=%4 %5 main=%6 sub=%7 given=%8 correct=%9")
        .arg(q.questionId)
        .arg(q.text, text(q.feedback), text(q.imageUrl), listText(q.answers, answer),
             text(q.mainSubjectName), text(q.subjectName), text(q.givenAnswerId),
             text(q.correctId()));
}

QString testText(const StartedTest &t) {
    return QStringLiteral("%1 \"%2\" \"%3\" exam=%4 max=%5 %6")
        .arg(t.testId)
        .arg(t.attemptToken, t.type, bool01(t.isExam()))
        .arg(t.maxTimeSeconds)
        .arg(
            listText(t.questions, [](const Question &q) { return QString::number(q.questionId); }));
}

// The percentage is fixed at one decimal, so that 75 and 80.0 in the JSON are written alike, as
// 75.0 and 80.0. The lone % after %8 is no marker and stays in the text.
QString summaryText(const ResultSummary &r) {
    return QStringLiteral("%1 %2 %3 \"%4\" exam=%5 %6/%7 %8% passed=%9")
        .arg(r.userTestId)
        .arg(text(std::optional<QDateTime>(r.date)), text(r.productName), r.type,
             bool01(r.isExam()))
        .arg(r.correct)
        .arg(r.total)
        .arg(r.percentage, 0, 'f', 1)
        .arg(bool01(r.passed));
}

// Calls itself through listText() for nested results. The recursion ends at an entry without
// subjects, which adds nothing, not even empty brackets: "N":0/0:0.0:false.
QString subjectResultText(const SubjectResult &s) {
    return QStringLiteral("%1:%2/%3:%4:%5%6")
        .arg(text(s.name))
        .arg(s.correct)
        .arg(s.total)
        .arg(s.percentage, 0, 'f', 1)
        .arg(bool01(s.passed))
        .arg(s.subjects.isEmpty() ? QString() : listText(s.subjects, subjectResultText));
}

// A detail starts with the same fields as a summary, so a change to summaryText() also changes the
// expected text of the detail rows.
QString detailText(const ResultDetail &d) {
    return summaryText(d) +
           QStringLiteral(" duration=%1 %2")
               .arg(text(d.durationSeconds), listText(d.mainSubjects, subjectResultText));
}

// Picks the reader and the matching text function by the name in the row's first column. A
// ParseError is not caught here but passes on to read(), which turns it into text.
QString readRecord(const QString &reader, const Json &json) {
    if (reader == u"user")
        return userText(AppUser::fromJson(json));
    if (reader == u"product")
        return productText(Product::fromJson(json));
    if (reader == u"token")
        return tokenText(TokenResponse::fromJson(json));
    // Only the number of products is shown here, not their ids as for a token.
    if (reader == u"me") {
        const MeResponse me = MeResponse::fromJson(json);
        return QStringLiteral("demo=%1 user=%2 products=%3")
            .arg(bool01(me.isDemo), userText(me.user), QString::number(me.products.size()));
    }
    // heroImageUrl alone is shown; heroImageUrls can affect a row only by making the reader fail.
    if (reader == u"site")
        return text(SiteInfo::fromJson(json).heroImageUrl);
    if (reader == u"subjects")
        return subjectsText(ProductSubjects::fromJson(json));
    if (reader == u"test")
        return testText(StartedTest::fromJson(json));
    if (reader == u"question")
        return questionText(Question::fromJson(json));
    if (reader == u"summary")
        return summaryText(ResultSummary::fromJson(json));
    if (reader == u"detail")
        return detailText(ResultDetail::fromJson(json));
    // Ends the whole test program, so a mistyped reader name in a row cannot pass for a parse
    // error. As qFatal() does not return, no return value is needed after it.
    qFatal("unknown reader");
}

} // namespace

// Runs the record readers on small JSON answers. read() compares a text form of the record, made
// by the functions above, with the expected text of the row. Dates that fall back to the current
// time have no fixed text, so a separate test checks them against the clock. Both tests need the
// zone set in initTestCase(), which Qt Test runs before them.
class ReadersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void read_data();
    void read();
    void unreadableDatesFallBackToTheMomentOfReading_data();
    void unreadableDatesFallBackToTheMomentOfReading();
};

void ReadersTest::initTestCase() {
    // Local time must differ from UTC for the date cases to mean something.
    qputenv("TZ", "Europe/Amsterdam");
    // Makes the C library take up the new TZ before a date is read.
    tzset();
}

// To add a row, give a name that readRecord() knows, the JSON, and the exact text its text
// function writes. A field missing from that text can still be tested, but only through the error
// it causes when its type is wrong.
void ReadersTest::read_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // "parse error" when the reader must fail

    const QString error = QStringLiteral("parse error");
    // The smallest user used in the token and me rows, as a bare member without outer braces to be
    // spliced into an object. Those answers fail without a user, so a row about something else
    // must include it.
    const QByteArray user = R"("user":{"userId":1,"firstName":"Jan"})";

    // Sign-in and account
    QTest::newRow("token without products")
        << "token" << QByteArray("{\"accessToken\":\"a.b.c\"," + user + "}")
        << R"("a.b.c" demo=false user="Jan"/none/none -> "Jan" products=[])";
    // A null list reads as an empty one, just like a missing list, and a missing access token
    // becomes empty text.
    QTest::newRow("token with products null")
        << "token" << QByteArray("{\"isDemo\":true,\"products\":null," + user + "}")
        << R"("" demo=true user="Jan"/none/none -> "Jan" products=[])";
    // Text that is no date does not stop the reading: the product after it still arrives. A number
    // in the same field, two rows of errors further on, does fail.
    QTest::newRow("token with unreadable expiresAt")
        << "token"
        << QByteArray("{\"expiresAt\":\"morgen\",\"products\":[{\"productId\":3,"
                      "\"siteId\":1}]," +
                      user + "}")
        << R"("" demo=false user="Jan"/none/none -> "Jan" products=[3])";
    QTest::newRow("token without user") << "token" << QByteArray(R"({"accessToken":"t"})") << error;
    QTest::newRow("user without userId")
        << "token" << QByteArray(R"({"user":{"name":"X"}})") << error;
    QTest::newRow("userId as text") << "token" << QByteArray(R"({"user":{"userId":"1"}})") << error;
    QTest::newRow("expiresAt as number fails")
        << "token" << QByteArray("{\"expiresAt\":5," + user + "}") << error;
    // The first product is sound, yet nothing of the answer is kept: the number in validUntil of
    // the second one fails the whole token.
    QTest::newRow("one bad product fails the answer")
        << "token"
        << QByteArray("{\"products\":[{\"productId\":1,\"siteId\":1},{\"productId\":2,"
                      "\"siteId\":1,\"validUntil\":20250101}]," +
                      user + "}")
        << error;
    QTest::newRow("products as object")
        << "token" << QByteArray("{\"products\":{}," + user + "}") << error;
    QTest::newRow("product element not an object")
        << "token" << QByteArray("{\"products\":[1]," + user + "}") << error;
    QTest::newRow("me") << "me" << QByteArray("{\"isDemo\":true," + user + "}")
                        << R"(demo=true user="Jan"/none/none -> "Jan" products=0)";
    QTest::newRow("me without user") << "me" << QByteArray("{}") << error;

    // The order is first name, alias, name. The first name holds only spaces and is passed over,
    // so the alias wins from "P" and loses its outer spaces.
    QTest::newRow("display name skips blank, trims")
        << "user" << QByteArray(R"({"userId":1,"firstName":"   ","alias":"  Pim  ","name":"P"})")
        << R"("   "/"P"/"  Pim  " -> "Pim")";
    QTest::newRow("display name falls back to name")
        << "user" << QByteArray(R"({"userId":1,"firstName":"","name":" de Vries "})")
        << R"(""/" de Vries "/none -> "de Vries")";
    QTest::newRow("display name of nobody")
        << "user" << QByteArray(R"({"userId":1})") << R"(none/none/none -> "")";
    // An id must be written as an integer; 12.0 is a real number in JSON terms here, even though
    // its value is whole.
    QTest::newRow("userId as 12.0") << "user" << QByteArray(R"({"userId":12.0})") << error;
    // The email does not appear in userText(), but its type is checked all the same.
    QTest::newRow("validated-only email of wrong type")
        << "user" << QByteArray(R"({"userId":1,"email":5})") << error;
    // This is 2^63, one more than a signed 64-bit integer can hold. It must fail and not wrap
    // round to a negative id.
    QTest::newRow("userId beyond 64 bits")
        << "user" << QByteArray(R"({"userId":9223372036854775808})") << error;

    QTest::newRow("product with date alone is local midnight")
        << "product"
        << QByteArray(R"({"productId":7,"siteId":2,"name":"VCA","siteName":"S",)"
                      R"("validUntil":"2025-06-30","canDoExam":true,"imageUrl":"i.png"})")
        << R"(7 "VCA" image="i.png" site=2 "S" valid=2025-06-30T00:00:00.000 local exam=true)";
    // The instant stays in UTC. In the zone of this test it would be midnight on 1 July, so a
    // conversion to local time would show another day.
    QTest::newRow("product with UTC instant")
        << "product"
        << QByteArray(R"({"productId":7,"siteId":2,"validUntil":"2025-06-30T22:00:00Z"})")
        << R"(7 "" image=none site=2 none valid=2025-06-30T22:00:00.000Z exam=false)";
    // An unreadable validUntil becomes none, unlike expiresAt and the date of a result, which fall
    // back to the current time.
    QTest::newRow("product with day-first date")
        << "product" << QByteArray(R"({"productId":7,"siteId":2,"validUntil":"30-06-2025"})")
        << R"(7 "" image=none site=2 none valid=none exam=false)";
    // The name falls back to empty text, where optional fields such as the image become none.
    QTest::newRow("product with name null")
        << "product" << QByteArray(R"({"productId":7,"siteId":2,"name":null})")
        << R"(7 "" image=none site=2 none valid=none exam=false)";
    QTest::newRow("productId 12.0")
        << "product" << QByteArray(R"({"productId":12.0,"siteId":2})") << error;
    QTest::newRow("product without siteId")
        << "product" << QByteArray(R"({"productId":1})") << error;
    // This percentage must be an integer, while the percentage of a result also takes a real
    // number.
    QTest::newRow("goodPercentage as real")
        << "product" << QByteArray(R"({"productId":1,"siteId":2,"goodPercentage":55.5})") << error;
    QTest::newRow("examAllMainSubjects as text")
        << "product" << QByteArray(R"({"productId":1,"siteId":2,"examAllMainSubjects":"ja"})")
        << error;

    QTest::newRow("site") << "site"
                          << QByteArray(R"({"heroImageUrl":"h.jpg","heroImageUrls":["a"]})")
                          << R"("h.jpg")";
    QTest::newRow("site with heroImageUrls null")
        << "site" << QByteArray(R"({"heroImageUrls":null})") << "none";
    // The valid heroImageUrl does not save the answer: a list of the wrong type fails it.
    QTest::newRow("site with heroImageUrls as text")
        << "site" << QByteArray(R"({"heroImageUrl":"h.jpg","heroImageUrls":"a.jpg"})") << error;

    // Practice
    QTest::newRow("subjects without limits") << "subjects" << QByteArray(R"({"productId":1})")
                                             << "all=false exam=false limits=0/50/0 []";
    // Subject 12 has only its id and shows the defaults, an empty name and 0 questions. Main
    // subject 20 has no subjects and shows [], with its image in the place where subject 10 has
    // none.
    QTest::newRow("subjects tree")
        << "subjects"
        << QByteArray(
               R"({"productId":1,"examAllMainSubjects":true,"canDoExam":true,)"
               R"("limits":{"maxExerciseQuestions":40,"examQuestions":30,"maxSecondsPerQuestion":90},)"
               R"("mainSubjects":[{"subjectId":10,"name":"Veilig","questionCount":12,)"
               R"("subjects":[{"subjectId":11,"name":"Brand","questionCount":5},{"subjectId":12}]},)"
               R"({"subjectId":20,"imageUrl":"m.png"}]})")
        << R"(all=true exam=true limits=40/30/90 [10:"Veilig":none:12:[11:"Brand":5,12:"":0],20:"":"m.png":0:[]])";
    QTest::newRow("limits as array")
        << "subjects" << QByteArray(R"({"productId":1,"limits":[]})") << error;
    QTest::newRow("avgSecondsPerQuestion as text")
        << "subjects" << QByteArray(R"({"productId":1,"limits":{"avgSecondsPerQuestion":"5"}})")
        << error;
    // The error lies two lists deep, in the empty object, and still fails the whole answer.
    QTest::newRow("subject without subjectId")
        << "subjects"
        << QByteArray(R"({"productId":1,"mainSubjects":[{"subjectId":1,"subjects":[{}]}]})")
        << error;

    QTest::newRow("started test defaults")
        << "test" << QByteArray(R"({"testId":9})") << R"(9 "" "exercise" exam=false max=0 [])";
    QTest::newRow("started exam")
        << "test"
        << QByteArray(R"({"testId":9,"attemptToken":"at","type":"exam","maxTimeSeconds":1800,)"
                      R"("questions":[{"questionId":1},{"questionId":2}]})")
        << R"(9 "at" "exam" exam=true max=1800 [1,2])";
    // The type is kept as sent and compared with case, so only "exam" in lower case makes an exam.
    QTest::newRow("type EXAM is an exercise")
        << "test" << QByteArray(R"({"testId":9,"type":"EXAM"})")
        << R"(9 "" "EXAM" exam=false max=0 [])";
    // The field is not in testText(); the row proves that 1 is not taken for true.
    QTest::newRow("showsAnswers as number")
        << "test" << QByteArray(R"({"testId":9,"showsAnswers":1})") << error;
    QTest::newRow("answer without answerId fails the test")
        << "test"
        << QByteArray(R"({"testId":9,"questions":[{"questionId":1,"answers":[{"text":"a"}]}]})")
        << error;

    // The stated id goes before the marks: answer 8 is marked correct, but correctAnswerId says 7,
    // so correct=7.
    QTest::newRow("question states its correct answer")
        << "question"
        << QByteArray(
               R"({"questionId":5,"text":"<p>V</p>","feedback":"F","imageUrl":"q.png",)"
               R"("correctAnswerId":7,"givenAnswerId":8,"mainSubjectName":"M","subjectName":"S",)"
               R"("answers":[{"answerId":8,"text":"A","isCorrect":true},{"answerId":7,"text":"B"}]})")
        << R"(5 "<p>V</p>" fb="F" img="q.png" [8:"A":true,7:"B":none] main="M" sub="S" given=8 correct=7)";
    // Without a stated id the answers are searched in order; 1 is marked false, 2 is the first
    // marked true, and 3 is no longer considered.
    QTest::newRow("first answer marked correct wins")
        << "question"
        << QByteArray(R"({"questionId":5,"answers":[{"answerId":1,"isCorrect":false},)"
                      R"({"answerId":2,"isCorrect":true},{"answerId":3,"isCorrect":true}]})")
        << R"(5 "" fb=none img=none [1:"":false,2:"":true,3:"":true] main=none sub=none given=none correct=2)";
    // A missing mark stays none and does not count as correct, so there is no correct id either.
    QTest::newRow("no answer marked correct")
        << "question" << QByteArray(R"({"questionId":5,"text":null,"answers":[{"answerId":1}]})")
        << R"(5 "" fb=none img=none [1:"":none] main=none sub=none given=none correct=none)";
    QTest::newRow("isCorrect as number")
        << "question" << QByteArray(R"({"questionId":5,"answers":[{"answerId":1,"isCorrect":1}]})")
        << error;
    QTest::newRow("question id as text")
        << "question" << QByteArray(R"({"questionId":"5"})") << error;

    // Results
    QTest::newRow("summary")
        << "summary"
        << QByteArray(R"({"userTestId":4,"date":"2024-03-01T09:30:00Z","productName":"VCA",)"
                      R"("type":"exam","correct":30,"total":40,"percentage":75,"passed":true})")
        << R"(4 2024-03-01T09:30:00.000Z "VCA" "exam" exam=true 30/40 75.0% passed=true)";
    // A real number is accepted here, as the integer 75 is in the row before. A date alone is
    // midnight local time, and the missing type counts as an exercise.
    QTest::newRow("summary percentage as real")
        << "summary" << QByteArray(R"({"userTestId":4,"date":"2024-03-01","percentage":80.0})")
        << R"(4 2024-03-01T00:00:00.000 local none "exercise" exam=false 0/0 80.0% passed=false)";
    QTest::newRow("summary percentage as text")
        << "summary" << QByteArray(R"({"userTestId":4,"percentage":"80"})") << error;
    QTest::newRow("summary without id") << "summary" << QByteArray(R"({"total":3})") << error;
    // M shows its own figures and then S in brackets. S has no subjectId and N only a name, so
    // neither an id nor figures are required in a subject result.
    QTest::newRow("detail breakdown")
        << "detail"
        << QByteArray(
               R"({"userTestId":4,"date":"2024-03-01T09:30:00Z","durationSeconds":95,)"
               R"("mainSubjects":[{"subjectId":1,"name":"M","correct":2,"total":3,"percentage":66.7,)"
               R"("passed":true,"subjects":[{"name":"S","correct":1,"total":1,"percentage":100}]},)"
               R"({"name":"N"}]})")
        << R"(4 2024-03-01T09:30:00.000Z none "exercise" exam=false 0/0 0.0% passed=false duration=95 ["M":2/3:66.7:true["S":1/1:100.0:false],"N":0/0:0.0:false])";
    // Null means an unknown duration, kept apart from 0. A fraction of a second, as in the next
    // row, is an error and is not rounded.
    QTest::newRow("detail duration null")
        << "detail"
        << QByteArray(R"({"userTestId":4,"date":"2024-03-01T09:30:00Z","durationSeconds":null})")
        << R"(4 2024-03-01T09:30:00.000Z none "exercise" exam=false 0/0 0.0% passed=false duration=none [])";
    QTest::newRow("detail duration 12.5")
        << "detail" << QByteArray(R"({"userTestId":4,"durationSeconds":12.5})") << error;
    QTest::newRow("detail productId as text")
        << "detail" << QByteArray(R"({"userTestId":4,"productId":"1"})") << error;
    QTest::newRow("subject result with bad passed")
        << "detail"
        << QByteArray(R"({"userTestId":4,"mainSubjects":[{"subjects":[{"passed":"ja"}]}]})")
        << error;
}

// Expected failures and expected records go through the same comparison: a reader that fails when
// it should not shows "parse error" against the record text, and the other way round.
void ReadersTest::read() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);

    // Stays outside the try block, so that broken JSON in a row is not taken for a reader's
    // refusal.
    const Json parsed = Json::parse(json.toStdString());
    QString actual;
    try {
        actual = readRecord(reader, parsed);
    } catch (const ParseError &) {
        actual = QStringLiteral("parse error");
    }
    QCOMPARE(actual, expected);
}

// Covers a missing date and an unreadable one in a result, and an unreadable expiry in a token.
// The token row carries a user, since it would fail without one.
void ReadersTest::unreadableDatesFallBackToTheMomentOfReading_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("row without date") << QByteArray(R"({"userTestId":1})");
    QTest::newRow("row with unreadable date")
        << QByteArray(R"({"userTestId":1,"date":"gisteren"})");
    QTest::newRow("token with unreadable expiry")
        << QByteArray(R"({"expiresAt":"nooit","user":{"userId":1}})");
}

void ReadersTest::unreadableDatesFallBackToTheMomentOfReading() {
    QFETCH(QByteArray, json);
    const Json parsed = Json::parse(json.toStdString());

    const QDateTime before = QDateTime::currentDateTime();
    // The row has no reader column, so the presence of userTestId decides between a result and a
    // token; a new token row must not contain that key.
    const QDateTime read = parsed.contains("userTestId")
                               ? ResultSummary::fromJson(parsed).date
                               : TokenResponse::fromJson(parsed).expiresAt;
    const QDateTime after = QDateTime::currentDateTime();
    // The fallback time cannot be known beforehand, only enclosed between two clock readings, one
    // taken before and one after fromJson(). The bounds are inclusive because all three may fall
    // in the same millisecond.
    QVERIFY(before <= read && read <= after);
}

QTEST_GUILESS_MAIN(ReadersTest)
#include "tst_readers.moc"

#pragma once

// Builds the service's JSON and the records for the views of the result screens.

#include "api/models.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A review of `count` questions of which every third was answered right; some carry an
// explanation and a subject. Every fourth has three options, the others four; option texts name
// their question, so a card showing another question's options is seen.
inline QByteArray reviewJson(int count) {
    QByteArray json = R"({"questions":[)";
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            json += ',';
        const int base = i * 10;
        const int given = i % 3 == 0 ? base + 1 : base + 2;
        const QString lastOption =
            i % 4 == 0 ? QString()
                       : QStringLiteral(R"(,{"answerId":%1,"text":"Het laatste antwoord bij %2"})")
                             .arg(base + 4)
                             .arg(i);
        json +=
            QStringLiteral(
                R"({"questionId":%1,"text":"<p>Vraag %1 over <b>veiligheid</b> op de werkplek?</p>",)"
                R"("mainSubjectName":"Hoofdstuk %2","subjectName":"Paragraaf %3",)"
                R"("givenAnswerId":%4,"correctAnswerId":%5,)"
                R"("feedback":%6,"answers":[)"
                R"({"answerId":%5,"text":"Het goede antwoord bij %1"},)"
                R"({"answerId":%7,"text":"Een fout antwoord &amp; nog wat bij %1"},)"
                R"({"answerId":%8,"text":"Nog een fout antwoord bij %1"}%9]})")
                .arg(i)
                .arg(i % 7 + 1)
                .arg(i % 5 + 1)
                .arg(given)
                .arg(base + 1)
                .arg(i % 2 == 0 ? QStringLiteral(R"("<p>Omdat het <i>zo</i> hoort.</p>")")
                                : QStringLiteral("null"))
                .arg(base + 2)
                .arg(base + 3)
                .arg(lastOption)
                .toUtf8();
    }
    return json + "]}";
}

inline ResultDetail resultDetail(qint64 userTestId, qint64 correct, qint64 total) {
    ResultDetail d;
    d.userTestId = userTestId;
    d.date = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    d.productName = QStringLiteral("Veiligheid op de werkplek");
    d.type = QStringLiteral("exam");
    d.correct = correct;
    d.total = total;
    d.percentage = total > 0 ? 100.0 * double(correct) / double(total) : 0.0;
    d.passed = d.percentage >= 55;
    d.durationSeconds = total * 37;
    auto subject = [](const char *name, qint64 right, qint64 all) {
        SubjectResult s;
        s.name = QString::fromUtf8(name);
        s.correct = right;
        s.total = all;
        s.percentage = all > 0 ? 100.0 * double(right) / double(all) : 0.0;
        s.passed = s.percentage >= 55;
        return s;
    };
    SubjectResult rules = subject("Wetten en regels", 4, 10);
    rules.subjects = {subject("Arbowet", 1, 4), subject("Machinerichtlijn", 3, 6)};
    d.mainSubjects = {subject("Gevaarlijke stoffen", 9, 10), rules, subject("Eerste hulp", 6, 10)};
    return d;
}

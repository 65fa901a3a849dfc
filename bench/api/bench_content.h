/*
 * Builds synthetic question lists in memory and collects wall-clock durations for the benchmarks
 * that decrypt them. The HTML builder feeds the list builder, which seals each result under the
 * caller's key, so reading the list back needs a token that yields the same key. Timings pile up
 * in one list until they are summarised, so at least one measurement must come before printing.
 */
#pragma once

// Question content as the service sends it: every text sealed under the key of one token, and
// a small timing summary.

#include "crypto_vectors.h"

#include "api/models.h"

#include <QList>
#include <QTextStream>

#include <algorithm>
#include <chrono>

// About 500 bytes of HTML, different per value.
inline QByteArray questionHtml(int question, int part) {
    QByteArray html =
        "<p>Vraag " + QByteArray::number(question) + "." + QByteArray::number(part) + ": ";
    while (html.size() < 490)
        html += "Welke maatregel hoort bij het veilig werken aan een installatie? ";
    // The cut counts bytes and falls in the ASCII filler, so no character is split; with the
    // closing tag each value is 494 bytes.
    html.truncate(490);
    return html + "</p>";
}

// Six values are sealed per question: part 0 is the text, part 1 the feedback and parts 2 to 5 the
// options. Ids and subject names stay plain.
inline Json sealedQuestions(const QByteArray &key, int questions, bool review) {
    Json list = Json::array();
    for (int q = 0; q < questions; ++q) {
        Json question = Json::object();
        question["questionId"] = 1000 + q;
        question["subjectId"] = 7;
        question["text"] = sealed(key, questionHtml(q, 0));
        question["feedback"] = sealed(key, questionHtml(q, 1));
        question["imageUrl"] = nullptr;
        question["mainSubjectName"] = "Veilig werken";
        question["subjectName"] = "Elektrische installaties";
        Json answers = Json::array();
        for (int a = 0; a < 4; ++a) {
            Json answer = Json::object();
            answer["answerId"] = 10 * q + a;
            answer["text"] = sealed(key, questionHtml(q, 2 + a));
            if (review)
                answer["isCorrect"] = a == 2;
            answers.push_back(std::move(answer));
        }
        question["answers"] = std::move(answers);
        if (review) {
            // The given answer cycles through the options while the third is correct: question 2
            // gets 22 against 22, question 3 gets 33 against 32.
            question["givenAnswerId"] = 10 * q + (q % 4);
            question["correctAnswerId"] = 10 * q + 2;
        }
        list.push_back(std::move(question));
    }
    return list;
}

struct Timing {
    QList<double> ms;

    template <typename F> void measure(F &&work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        ms.append(std::chrono::duration<double, std::milli>(end - start).count());
    }

    void print(const char *what, double targetMs) {
        // Sorting in place makes the first entry the best and the last the worst. With an even
        // count the median is the upper middle value, index 20 of 40.
        std::sort(ms.begin(), ms.end());
        const double median = ms.at(ms.size() / 2);
        QTextStream(stdout) << what << ": median " << QString::number(median, 'f', 3)
                            << " ms, best " << QString::number(ms.first(), 'f', 3) << " ms, worst "
                            << QString::number(ms.last(), 'f', 3) << " ms over " << ms.size()
                            << " runs (target < " << targetMs << " ms)\n";
    }
};

#include "journal/bank_update.h"

#include "api/api_client.h"

#include <QScopeGuard>

#include <qcorosignal.h>

#include <exception>
#include <vector>

namespace {

struct Queue {
    QList<ResultSummary> results;
    qsizetype next = 0;
    std::exception_ptr failure;
};

QCoro::Task<void> reader(std::shared_ptr<KeptBank> bank, ApiClient *api,
                         std::shared_ptr<Queue> queue, std::shared_ptr<BankProgress> progress) {
    while (!progress->stopped() && !queue->failure && queue->next < queue->results.size()) {
        const ResultSummary result = queue->results.at(queue->next++);
        QList<Question> questions;
        try {
            questions = co_await api->redo(result.userTestId);
        } catch (...) {
            if (!queue->failure)
                queue->failure = std::current_exception();
            co_return;
        }
        bank->addResult(result, questions);
        bank->save();
        ++progress->done;
        if (progress->changed)
            progress->changed();
    }
}

} // namespace

QList<ResultSummary> BankUpdate::unread(const KeptBank &bank, const QList<ResultSummary> &history) {
    QList<ResultSummary> list;
    for (const ResultSummary &result : history)
        if (!bank.bank().hasRead(result.userTestId))
            list.append(result);
    return list;
}

QCoro::Task<void> BankUpdate::run(std::shared_ptr<KeptBank> bank, ApiClient &api,
                                  QList<ResultSummary> history,
                                  std::shared_ptr<BankProgress> progress) {
    // A tab that reloads, or one opened again while the requests of the old one finish, waits
    // for their end, so that no more than four requests are under way for a bank.
    BankUpdateGate &gate = bank->updateGate();
    while (gate.running)
        co_await qCoro(&gate, &BankUpdateGate::ended);
    if (progress->stopped())
        co_return;
    gate.running = true;
    const auto ended = qScopeGuard([&gate] {
        gate.running = false;
        // Those waiting resume from the event loop; the gate lives as long as the bank they hold.
        emit gate.ended();
    });

    QSet<qint64> ids;
    for (const ResultSummary &result : history)
        ids.insert(result.userTestId);
    if (bank->bank().readResults() != (bank->bank().readResults() & ids)) {
        bank->keepOnly(ids);
        bank->save();
    }
    auto queue = std::make_shared<Queue>();
    queue->results = unread(*bank, history);
    progress->done = 0;
    progress->total = int(queue->results.size());
    // Each reader starts its first request at once; together they keep four under way.
    std::vector<QCoro::Task<void>> readers;
    for (int i = 0; i < kAtOnce && i < progress->total; ++i)
        readers.push_back(reader(bank, &api, queue, progress));
    for (auto &task : readers)
        co_await task;
    if (queue->failure)
        std::rethrow_exception(queue->failure);
}

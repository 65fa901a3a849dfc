#pragma once

// Brings a mistakes bank up to date with the result history: results deleted since go, and each
// result not read before is read once through redo(), at most four at a time (also across
// updates of the same bank), each saved as soon as it is read. A process killed halfway keeps
// every result read so far.

#include "api/models.h"
#include "journal/kept_bank.h"

#include <QList>

#include <qcorotask.h>

#include <functional>
#include <memory>

class ApiClient;

// How far an update is; shared between the update and whoever shows it. Set `cancelled`, or
// let `wanted` say false, to start no more requests (those under way still count).
struct BankProgress {
    int done = 0;
    int total = 0;
    bool cancelled = false;
    // Asked before each request; e.g. whether the page that shows the update is still shown.
    std::function<bool()> wanted;
    // Runs after each result read, on the main thread.
    std::function<void()> changed;

    bool stopped() const { return cancelled || (wanted && !wanted()); }
};

namespace BankUpdate {

constexpr int kAtOnce = 4;

// The results of `history` the bank has not read yet, in the history's order.
QList<ResultSummary> unread(const KeptBank &bank, const QList<ResultSummary> &history);

// Throws the first failure of a request after the requests under way have ended; the results
// read before it stay read. One update of a bank runs at a time: a later one waits until the
// requests of the one before have ended (cancel that one so that it starts no more).
QCoro::Task<void> run(std::shared_ptr<KeptBank> bank, ApiClient &api, QList<ResultSummary> history,
                      std::shared_ptr<BankProgress> progress);

} // namespace BankUpdate

#pragma once

// Ends the program the normal way when the session or a service manager asks it to (SIGTERM,
// SIGHUP, SIGINT): the event loop stops without asking any window, everything is torn down in
// order (the journal's writer finishes its work) and the window's geometry is saved, instead
// of the process dying where it stands.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class QuitOnSignal : public QObject {
    Q_OBJECT

public:
    // One at a time: the signals' handlers write to the pipe of the latest one.
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

    // Whether a stop signal came. One that comes while the start turns an event loop of its own
    // ends only that loop, so the caller asks here before it enters the main loop.
    bool stopRequested() const { return m_stopRequested; }

private:
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_stopRequested = false;
};

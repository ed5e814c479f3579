#pragma once

#include <QObject>

// Turns the requests to end the program that come as signals (SIGTERM from
// a logout or shutdown, SIGHUP from a closed terminal, SIGINT from Ctrl+C)
// into terminationRequested(), delivered by the event loop like any other
// event. The signal handler only writes the signal's number into a pipe;
// nothing else happens in it. The handlers stay installed for the whole
// life of the watcher, so a second signal while the figures are being saved
// is only one more request, never the end of the save.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

    TerminationWatcher(const TerminationWatcher &) = delete;
    TerminationWatcher &operator=(const TerminationWatcher &) = delete;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
};

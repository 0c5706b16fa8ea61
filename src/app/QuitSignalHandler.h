#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace quillet {

// Turns SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C) into an orderly quit on the
// main thread, so that the program saves before it ends. The handler only writes the
// signal number into a pipe; a socket notifier on the main loop reads it.
class QuitSignalHandler : public QObject {
    Q_OBJECT

public:
    explicit QuitSignalHandler(QObject* parent = nullptr);
    ~QuitSignalHandler() override;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quillet

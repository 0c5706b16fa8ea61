#pragma once

#include "platform/linux/NativeMessageReader.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <optional>

namespace quillet {

// Carries the extension's reports from the browser's pipe to the running program: every
// valid message is passed on as one line; oversized and malformed ones are dropped with a
// log line. While the program is not there it keeps trying, and the latest report goes out
// as soon as it is reached, so a program started after the browser learns the tab at once.
// The browser closing the pipe ends the relay.
class BrowserHostRelay : public QObject {
    Q_OBJECT

public:
    BrowserHostRelay(int inputDescriptor, QString socketPath, QObject* parent = nullptr);

Q_SIGNALS:
    void inputClosed();

private:
    void readInput();
    void take(const NativeMessageEvent& event);
    void connectToProgram();
    void sendLatest();

    int m_input;
    QString m_socketPath;
    QSocketNotifier m_inputNotifier;
    NativeMessageReader m_reader;
    QLocalSocket m_socket;
    QTimer m_retry;
    std::optional<QByteArray> m_latest;
};

} // namespace quillet

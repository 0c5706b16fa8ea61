/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that write the signal number as one byte into
 * one end of a process-wide socket pair; a QSocketNotifier on the other end reads it on the main
 * loop and emits quitRequested. The destructor puts back the default actions.
 */
#include "app/QuitSignalHandler.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quillet {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int gSignalPipe[2] = {-1, -1};

extern "C" void forwardSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing else is async-signal-safe here; a full pipe only drops a repeated signal.
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

} // namespace

QuitSignalHandler::QuitSignalHandler(QObject* parent)
    : QObject(parent)
{
    // A pair made earlier is reused; if socketpair fails, no notifier or handler is installed and
    // the signals keep their default action.
    if (gSignalPipe[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(gSignalPipe[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignalHandler::readSignal);

    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

QuitSignalHandler::~QuitSignalHandler()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void QuitSignalHandler::readSignal()
{
    unsigned char byte = 0;
    // One byte per activation; any bytes still unread make the notifier fire again.
    if (::read(gSignalPipe[1], &byte, 1) == 1) {
        Q_EMIT quitRequested(byte);
    }
}

} // namespace quillet

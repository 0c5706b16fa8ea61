/*
 * Checks that raising SIGTERM, SIGINT or SIGHUP makes QuitSignalHandler emit quitRequested
 * carrying that signal number, and that the emission arrives only when the event loop turns, never
 * from within the raise call itself.
 */
#include "app/QuitSignalHandler.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

namespace quillet {
namespace {

TEST(QuitSignalHandlerTest, TerminationSignalsBecomeQuitRequestsOnTheMainLoop)
{
    QuitSignalHandler handler;
    QSignalSpy requested(&handler, &QuitSignalHandler::quitRequested);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::raise(signalNumber), 0);
        // Delivered through the event loop, not inside the signal handler.
        EXPECT_EQ(requested.count(), 0);
        // The loop gets up to 100 turns and stops early once the spy has seen the emission, so a
        // lost delivery ends at the count assertion below instead of hanging.
        for (int turn = 0; turn < 100 && requested.isEmpty(); ++turn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        ASSERT_EQ(requested.count(), 1);
        EXPECT_EQ(requested.takeFirst().at(0).toInt(), signalNumber);
    }
}

} // namespace
} // namespace quillet

/*
 * Tests how a tab script's answer text is parsed into a BrowserTabInfo, and fixes the exact text
 * of the browser scripts. The parse cases show that an answer must have four fields split by
 * "|||". The last two fields are read as signed 64-bit integers, and any other shape gives no
 * result. The script cases fix each script's byte length and layout, and show that the Firefox
 * script is derived from the Edge one.
 */
#include "web/BrowserTabInfo.h"
#include "web/BrowserScripts.h"

#include "web/WebPrinters.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(BrowserTabInfoTest, TabResultsParseIntoFourFieldsWithIntegerIndexes)
{
    // Each case pairs raw answer text with the expected parse, where nullopt means rejected. The
    // cases show that an empty address and title are accepted and that a leading plus sign is
    // allowed. A title holding the separator makes five fields and is rejected, as are padding or
    // a trailing newline in an index, a bare sign, one past INT64_MAX and a non-ASCII digit.
    const struct {
        const char* result;
        std::optional<BrowserTabInfo> tab;
    } cases[] = {
        {"https://a.com/x|||A page|||2|||5", BrowserTabInfo{"https://a.com/x", "A page", 2, 5}},
        {"||||||1|||1", BrowserTabInfo{"", "", 1, 1}},
        {"u|||t|||+3|||-4", BrowserTabInfo{"u", "t", 3, -4}},
        {"u|||t|||-9223372036854775808|||9223372036854775807",
         BrowserTabInfo{"u", "t", INT64_MIN, INT64_MAX}},
        {"u|||a ||| b|||1|||1", std::nullopt},
        {"u|||t|||1", std::nullopt},
        {"u|||t||||||1", std::nullopt},
        {"u|||t|||x|||1", std::nullopt},
        {"u|||t|||1 |||1", std::nullopt},
        {"u|||t|||1|||1\n", std::nullopt},
        {"u|||t|||1|||+", std::nullopt},
        {"u|||t|||1|||9223372036854775808", std::nullopt},
        {"u|||t|||1|||١", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // The raw text is streamed after the assertion so a failure names the case; optionals of
        // BrowserTabInfo print through the PrintTo overload in WebPrinters.h.
        EXPECT_EQ(parseBrowserTabResult(QString::fromUtf8(c.result)), c.tab) << c.result;
    }
}

TEST(BrowserScriptsTest, ScriptsHaveTheirExactLengthAndShape)
{
    const struct {
        const char* name;
        QString script;
        // Expected sizes count UTF-8 bytes, not QString code units, so any non-ASCII character in
        // a script would change the figure.
        qsizetype bytes;
    } cases[] = {
        {"Chrome tab", BrowserScripts::chromeTab(), 472},
        {"Safari tab", BrowserScripts::safariTab(), 392},
        {"Edge tab", BrowserScripts::edgeTab(), 340},
        {"Chrome permission test", BrowserScripts::chromePermissionTest(), 231},
        {"Firefox tab", BrowserScripts::firefoxTab(), 333},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.script.toUtf8().size(), c.bytes) << c.name;
        // Scripts end without a newline and hold no tabs or trailing spaces, so an edit that
        // reformats their whitespace fails here even if the byte count is kept.
        EXPECT_FALSE(c.script.endsWith(QLatin1Char('\n'))) << c.name;
        EXPECT_FALSE(c.script.contains(QLatin1Char('\t'))) << c.name;
        EXPECT_FALSE(c.script.contains(QStringLiteral(" \n"))) << c.name;
    }
}

TEST(BrowserScriptsTest, FirefoxIsReadByTheEdgeScriptAddressedToIt)
{
    QString edge = BrowserScripts::edgeTab();
    // QString::replace edits in place, so the Edge script is held in a local copy first; the
    // Firefox script must equal it with only the application name swapped.
    EXPECT_EQ(BrowserScripts::firefoxTab(),
              edge.replace(QStringLiteral("Microsoft Edge"), QStringLiteral("Firefox")));
    EXPECT_TRUE(BrowserScripts::firefoxTab().startsWith(
        QStringLiteral("tell application \"Firefox\"\n    try\n        set activeTab")));
}

TEST(BrowserScriptsTest, TheMinimalEventAddressesTheBrowserByName)
{
    const QString chrome = BrowserScripts::minimalEvent(QStringLiteral("Google Chrome"));
    // The minimal event only asks the application for its name and answers "OK", or "ERROR:"
    // followed by the error number and message.
    EXPECT_EQ(chrome, QStringLiteral("tell application \"Google Chrome\"\n"
                                     "    try\n"
                                     "        get name\n"
                                     "        return \"OK\"\n"
                                     "    on error errMsg number errNum\n"
                                     "        return \"ERROR:\" & errNum & \":\" & errMsg\n"
                                     "    end try\n"
                                     "end tell"));
    EXPECT_TRUE(BrowserScripts::minimalEvent(QStringLiteral("Safari"))
                    .startsWith(QStringLiteral("tell application \"Safari\"\n    try\n")));
}

} // namespace
} // namespace quillet

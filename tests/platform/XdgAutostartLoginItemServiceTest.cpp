/*
 * Tests XdgAutostartLoginItemService, which writes and removes an autostart desktop entry for a
 * given application ID and executable path. Each test points XDG_CONFIG_HOME at a temporary
 * folder. The tests check the exact file written and validate it with desktop-file-validate. They
 * also cover quoting of unusual paths, refused paths and a blocked autostart folder.
 */
#include "platform/linux/XdgAutostartLoginItemService.h"

#include "support/ScopedEnvironmentVariable.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// Points XDG_CONFIG_HOME at a fresh folder for the test's lifetime.
class XdgAutostartTest : public ::testing::Test {
protected:
    // The entry is named after the application ID given to the service, inside the autostart
    // subfolder.
    QString entryPath() const { return config.path() + "/autostart/app.quillet.Quillet.desktop"; }

    // Returns an empty string only when the tool exits 0 and prints nothing containing "error";
    // otherwise it returns the output and exit code. A missing tool or a run longer than 30 s also
    // counts as a failure.
    static QString validationErrors(const QString& path)
    {
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {path});
        if (!validate.waitForFinished(30000)) {
            return QStringLiteral("desktop-file-validate did not run");
        }
        const QString output =
            QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
        return validate.exitCode() == 0 && !output.contains(QStringLiteral("error"))
                   ? QString()
                   : output + QStringLiteral(" (exit %1)").arg(validate.exitCode());
    }

    QTemporaryDir config;
    // Declared after config because it needs its path, and members initialize in declaration
    // order.
    testing::ScopedEnvironmentVariable configHome{"XDG_CONFIG_HOME", config.path().toUtf8()};
};

TEST_F(XdgAutostartTest, RegisteringWritesAValidEntryAndUnregisteringRemovesIt)
{
    XdgAutostartLoginItemService service(QStringLiteral("app.quillet.Quillet"),
                                         QStringLiteral("/opt/quillet/bin/quillet"));
    ASSERT_EQ(service.entryPath(), entryPath());

    EXPECT_TRUE(service.registerMainApp().succeeded());
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll(), QByteArray("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Quillet\n"
                                          "Exec=\"/opt/quillet/bin/quillet\"\n"
                                          "Terminal=false\n"
                                          "X-GNOME-Autostart-enabled=true\n"));
    EXPECT_EQ(validationErrors(entryPath()), QString());
    // A second registration must overwrite the existing file rather than fail.
    EXPECT_TRUE(service.registerMainApp().succeeded()) << "registering twice replaces the entry";

    EXPECT_TRUE(service.unregisterMainApp().succeeded());
    EXPECT_FALSE(QFile::exists(entryPath()));
    // Unregistering with no entry fails, and the error must name the missing path.
    const LoginItemResult again = service.unregisterMainApp();
    ASSERT_FALSE(again.succeeded());
    EXPECT_TRUE(again.errorDescription->contains(entryPath()));
}

TEST_F(XdgAutostartTest, UnusualCharactersInThePathAreQuotedForTheExecLine)
{
    const QString path = QStringLiteral("/home/me/My Apps/50% \"off\" $HOME `x` \\bin/quillet");
    XdgAutostartLoginItemService service(QStringLiteral("app.quillet.Quillet"), path);
    ASSERT_TRUE(service.registerMainApp().succeeded());
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // Exec quoting doubles % and puts a backslash before each quote, dollar, backquote and
    // backslash. String escaping then doubles those backslashes. So 50% becomes 50%%, a quote
    // becomes \\" in the file, and one backslash becomes four.
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/home/me/My Apps/50%% \\\\\"off\\\\\" \\\\$HOME "
                                         "\\\\`x\\\\` \\\\\\\\bin/quillet\"\n"));
    EXPECT_EQ(validationErrors(entryPath()), QString());
}

TEST_F(XdgAutostartTest, PathsThatCannotBeAnExecLineAreRefused)
{
    // A relative path, a path whose newline would start a new key line, and a path with a tab are
    // all refused before any file is written.
    for (const QString& path : {QStringLiteral("quillet"), QStringLiteral("/opt/q\nHidden=true"),
                                QStringLiteral("/opt/q\tx")}) {
        XdgAutostartLoginItemService service(QStringLiteral("app.quillet.Quillet"), path);
        const LoginItemResult result = service.registerMainApp();
        EXPECT_FALSE(result.succeeded()) << path.toStdString();
        EXPECT_FALSE(QFile::exists(entryPath()));
    }
}

TEST_F(XdgAutostartTest, AnUnwritableFolderIsReportedWithADescription)
{
    // A file where the folder should be stops even a privileged user.
    QFile blocker(config.path() + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    XdgAutostartLoginItemService service(QStringLiteral("app.quillet.Quillet"),
                                         QStringLiteral("/opt/quillet/bin/quillet"));
    const LoginItemResult result = service.registerMainApp();
    ASSERT_FALSE(result.succeeded());
    // Creating the folder fails because a file already holds its name, and the result must still
    // carry a non-empty description.
    EXPECT_FALSE(result.errorDescription->isEmpty());
}

} // namespace
} // namespace quillet

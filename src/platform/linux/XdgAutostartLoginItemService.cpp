/*
 * Writes and removes an XDG autostart desktop entry that starts the program at login.
 * entryContent() checks the executable path and builds the entry text, entryPath() places it under
 * the writable generic configuration folder, and registerMainApp() joins the two and writes the
 * file as a whole. unregisterMainApp() deletes that same file. Every failure comes back as a
 * LoginItemResult with a message; nothing throws.
 */
#include "platform/linux/XdgAutostartLoginItemService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace quillet {
namespace {

// Other_Control is the Cc category, which covers line feed, carriage return and tab.
bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The path as one quoted Exec argument: inside the quotes ", `, $ and \ take a backslash,
// "%" is doubled for the field-code syntax, and the string-value escaping doubles every
// backslash once more.
QString quotedExecArgument(const QString& path)
{
    // Example: the path /opt/a$b becomes /opt/a\$b in the loop, then /opt/a\\$b once backslashes
    // are doubled, and is finally wrapped as "/opt/a\\$b". A path /x%y becomes "/x%%y".
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted.replace(u'%', QStringLiteral("%%"));
    // This must run after the loop so that the backslashes it added are doubled too: one original
    // backslash ends as four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

} // namespace

XdgAutostartLoginItemService::XdgAutostartLoginItemService(QString desktopEntryId,
                                                           QString executablePath)
    : m_desktopEntryId(std::move(desktopEntryId))
    , m_executablePath(std::move(executablePath))
{
}

QString XdgAutostartLoginItemService::entryPath() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // No writable configuration location means there is no entry path at all, and both register
    // and unregister report failure.
    if (config.isEmpty()) {
        return {};
    }
    return config + QStringLiteral("/autostart/") + m_desktopEntryId + QStringLiteral(".desktop");
}

std::optional<QByteArray> XdgAutostartLoginItemService::entryContent(const QString& executablePath)
{
    // A line break in the path would end the Exec line and let the rest of the path
    // add keys of its own.
    if (!QFileInfo(executablePath).isAbsolute() || hasControlCharacter(executablePath)) {
        // A relative path is refused as well, and registerMainApp() turns this nothing into a
        // failure naming the path.
        return std::nullopt;
    }
    const QString content = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Quillet\n"
                                           "Exec=%1\n"
                                           "Terminal=false\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .arg(quotedExecArgument(executablePath));
    return content.toUtf8();
}

LoginItemResult XdgAutostartLoginItemService::registerMainApp()
{
    const std::optional<QByteArray> content = entryContent(m_executablePath);
    if (!content) {
        return LoginItemResult::failure(
            QStringLiteral("程序路径不能写入自动启动项: %1").arg(m_executablePath));
    }
    const QString path = entryPath();
    if (path.isEmpty()) {
        return LoginItemResult::failure(QStringLiteral("找不到用户配置目录"));
    }
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath() also creates any missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        return LoginItemResult::failure(QStringLiteral("无法创建目录 %1").arg(folder));
    }
    // QSaveFile writes to a temporary file and replaces the entry only on commit(), so a failed
    // write leaves any earlier entry as it was. A write error also makes commit() fail, which is
    // why write()'s result goes unchecked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return LoginItemResult::failure(
            QStringLiteral("无法写入 %1: %2").arg(path, file.errorString()));
    }
    file.write(*content);
    if (!file.commit()) {
        return LoginItemResult::failure(
            QStringLiteral("无法写入 %1: %2").arg(path, file.errorString()));
    }
    return LoginItemResult::success();
}

LoginItemResult XdgAutostartLoginItemService::unregisterMainApp()
{
    const QString path = entryPath();
    if (path.isEmpty()) {
        return LoginItemResult::failure(QStringLiteral("找不到用户配置目录"));
    }
    QFile file(path);
    // Unregistering when there is no entry is reported as a failure, not as success.
    if (!file.exists()) {
        return LoginItemResult::failure(QStringLiteral("自动启动项不存在: %1").arg(path));
    }
    if (!file.remove()) {
        return LoginItemResult::failure(
            QStringLiteral("无法删除 %1: %2").arg(path, file.errorString()));
    }
    return LoginItemResult::success();
}

} // namespace quillet

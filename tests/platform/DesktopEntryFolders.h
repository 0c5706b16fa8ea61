/*
 * Test helper that points the XDG data variables at a temporary folder while it exists and
 * restores them afterwards; write places desktop entry files in its folders.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace quillet::testing {

// XDG data folders in a temporary folder, named by XDG_DATA_HOME and XDG_DATA_DIRS
// while it exists: "home", then "system1" and "system2".
class DesktopEntryFolders {
public:
    // Only sets the variables. m_home and m_dirs were already filled from the old values by their
    // initializers, which run before this body.
    DesktopEntryFolders()
    {
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", (m_root.filePath(QStringLiteral("system1")) + QLatin1Char(':') +
                                  m_root.filePath(QStringLiteral("system2")))
                                     .toUtf8());
    }
    // Puts each variable back, and unsets one that was unset before rather than leaving it empty.
    ~DesktopEntryFolders()
    {
        restore("XDG_DATA_HOME", m_home);
        restore("XDG_DATA_DIRS", m_dirs);
    }
    DesktopEntryFolders(const DesktopEntryFolders&) = delete;
    DesktopEntryFolders& operator=(const DesktopEntryFolders&) = delete;

    // Writes <folder>/applications/<relativePath> with a [Desktop Entry] group holding keys.
    void write(const QString& folder, const QString& relativePath, const QByteArray& keys) const
    {
        const QString path =
            m_root.filePath(folder + QStringLiteral("/applications/") + relativePath);
        // mkpath also creates any subfolders in relativePath, such as kde for kde/konsole.desktop.
        // If the file can't be opened, nothing is written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("[Desktop Entry]\n" + keys);
        }
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }

private:
    static std::optional<QByteArray> saved(const char* name)
    {
        // Telling an unset variable apart from a set but empty one lets restore unset it again.
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }

    QTemporaryDir m_root;
    // Initialized before the constructor body runs, so these hold the values from before this
    // object changed the variables.
    std::optional<QByteArray> m_home = saved("XDG_DATA_HOME");
    std::optional<QByteArray> m_dirs = saved("XDG_DATA_DIRS");
};

} // namespace quillet::testing

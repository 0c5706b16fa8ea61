#pragma once

#include "platform/linux/DesktopEntry.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <optional>

namespace quillet {

// The installed applications: the desktop entries of a list of application folders,
// read at the first lookup and again at the first lookup after one of the folders
// changed. An entry in a subfolder gets the ID "<subfolder>-<name>"; of several entries
// with one ID, the one in the earlier folder wins.
class DesktopEntryIndex : public QObject {
    Q_OBJECT

public:
    // applicationFolders in order of precedence.
    explicit DesktopEntryIndex(QStringList applicationFolders, QObject* parent = nullptr);

    // $XDG_DATA_HOME/applications, then $XDG_DATA_DIRS/*/applications, with the
    // defaults of the XDG Base Directory Specification.
    static QStringList standardApplicationFolders();

    std::optional<DesktopEntry> entry(const QString& id) const;
    // The entry whose ID equals id ignoring case (an exact match first).
    std::optional<DesktopEntry> entryIgnoringCase(const QString& id) const;
    // The entry whose StartupWMClass equals wmClass.
    std::optional<DesktopEntry> entryWithStartupWmClass(const QString& wmClass) const;
    // Every ID, sorted.
    QStringList ids() const;

Q_SIGNALS:
    // A folder changed; the entries are read again at the next lookup.
    void changed();

private:
    void ensureLoaded() const;
    void load() const;
    void watch(const QStringList& folders) const;
    void markStale();

    QStringList m_folders;
    mutable QFileSystemWatcher m_watcher;
    mutable bool m_stale = true;
    mutable QHash<QString, DesktopEntry> m_entries;
    mutable QHash<QString, QString> m_idsByFoldedId;
    mutable QHash<QString, QString> m_idsByWmClass;
    mutable QStringList m_sortedIds;
};

} // namespace quillet

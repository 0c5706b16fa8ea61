/*
 * Lazily builds an index of desktop entries from an ordered list of application folders and
 * rebuilds it after a watched folder changes. Lookups call ensureLoaded, which reloads while the
 * stale flag is set. load parses every readable *.desktop file recursively, drops hidden and
 * non-application entries, then derives sorted IDs, a case-folded table and a StartupWMClass
 * table. The watcher feeds markStale, which sets the flag.
 */
#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace quillet {
namespace {

constexpr qint64 kMaximumEntrySize = 1024 * 1024;

// Turns a path relative to its folder into an ID: foo/bar.desktop loses its suffix and its slash
// becomes a dash, giving foo-bar.
QString desktopEntryId(const QString& relativePath)
{
    QString id = relativePath;
    id.chop(int(qstrlen(".desktop")));
    return id.replace(QLatin1Char('/'), QLatin1Char('-'));
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(QStringList applicationFolders, QObject* parent)
    : QObject(parent)
    , m_folders(std::move(applicationFolders))
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DesktopEntryIndex::markStale);
}

QStringList DesktopEntryIndex::standardApplicationFolders()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    QStringList dataDirs =
        qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dataDirs.isEmpty()) {
        dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    }
    // The user's data folder comes first, so its entries take precedence over the system ones.
    const QStringList dataFolders = QStringList{dataHome} + dataDirs;
    QStringList folders;
    for (const QString& folder : dataFolders) {
        // Relative paths are invalid in these variables and would depend on the working folder.
        if (!QDir::isAbsolutePath(folder)) {
            continue;
        }
        const QString applications = QDir::cleanPath(folder + QStringLiteral("/applications"));
        // Duplicates are compared after cleanPath, so /usr/share and /usr/share/ yield only one
        // applications folder.
        if (!folders.contains(applications)) {
            folders.append(applications);
        }
    }
    return folders;
}

std::optional<DesktopEntry> DesktopEntryIndex::entry(const QString& id) const
{
    ensureLoaded();
    const auto found = m_entries.constFind(id);
    if (found == m_entries.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<DesktopEntry> DesktopEntryIndex::entryIgnoringCase(const QString& id) const
{
    if (std::optional<DesktopEntry> exact = entry(id)) {
        return exact;
    }
    // The entry() call above has already loaded the index, so the folded table read here is
    // current.
    return entry(m_idsByFoldedId.value(id.toCaseFolded()));
}

std::optional<DesktopEntry> DesktopEntryIndex::entryWithStartupWmClass(const QString& wmClass) const
{
    ensureLoaded();
    if (wmClass.isEmpty()) {
        return std::nullopt;
    }
    return entry(m_idsByWmClass.value(wmClass));
}

QStringList DesktopEntryIndex::ids() const
{
    ensureLoaded();
    return m_sortedIds;
}

void DesktopEntryIndex::ensureLoaded() const
{
    if (m_stale) {
        load();
    }
}

void DesktopEntryIndex::load() const
{
    m_stale = false;
    m_entries.clear();
    m_idsByFoldedId.clear();
    m_idsByWmClass.clear();
    // IDs taken by an earlier folder, also by an entry that is hidden or unreadable there:
    // such an entry hides the same ID in later folders.
    QSet<QString> taken;
    QStringList watched;
    for (const QString& folder : m_folders) {
        const QDir root(folder);
        if (!root.exists()) {
            continue;
        }
        watched.append(folder);
        QStringList relativePaths;
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                           QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (files.hasNext()) {
            relativePaths.append(root.relativeFilePath(files.next()));
        }
        // Every existing subfolder is watched too, because the watcher reports changes inside a
        // folder but not below it.
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (subfolders.hasNext()) {
            watched.append(subfolders.next());
        }
        // Sorting fixes which file of one folder wins an ID: a-b.desktop sorts before a/b.desktop,
        // so it takes the ID a-b.
        relativePaths.sort();
        for (const QString& relativePath : std::as_const(relativePaths)) {
            const QString id = desktopEntryId(relativePath);
            // An ID is claimed before the file is read, so later copies stay hidden even when this
            // one is too large, unreadable, hidden or not an application.
            if (taken.contains(id)) {
                continue;
            }
            taken.insert(id);
            QFile file(root.filePath(relativePath));
            if (file.size() > kMaximumEntrySize || !file.open(QIODevice::ReadOnly)) {
                continue;
            }
            std::optional<DesktopEntry> parsed = DesktopEntry::parse(file.readAll());
            if (!parsed || parsed->hidden ||
                (!parsed->type.isEmpty() && parsed->type != QLatin1String("Application"))) {
                continue;
            }
            parsed->id = id;
            parsed->path = file.fileName();
            m_entries.insert(id, *parsed);
        }
    }
    m_sortedIds = m_entries.keys();
    m_sortedIds.sort();
    for (const QString& id : std::as_const(m_sortedIds)) {
        // insert replaces an existing key, so among IDs that fold alike, the last one in sorted
        // order is what a case-insensitive lookup finds.
        m_idsByFoldedId.insert(id.toCaseFolded(), id);
        const QString& wmClass = m_entries.value(id).startupWmClass;
        // Here, by contrast, the first ID in sorted order keeps a StartupWMClass that several
        // entries share.
        if (!wmClass.isEmpty() && !m_idsByWmClass.contains(wmClass)) {
            m_idsByWmClass.insert(wmClass, id);
        }
    }
    watch(watched);
}

void DesktopEntryIndex::watch(const QStringList& folders) const
{
    QStringList paths = folders;
    // A missing application folder is noticed when it appears in its parent.
    for (const QString& folder : m_folders) {
        // The parent is only added when it is itself a folder; a path missing at a deeper level is
        // not watched.
        const QFileInfo parent(QFileInfo(folder).absolutePath());
        if (!QFileInfo::exists(folder) && parent.isDir()) {
            paths.append(parent.absoluteFilePath());
        }
    }
    const QStringList current = m_watcher.directories();
    // Compared as sets, so a reload with the same folders in any order leaves the watcher
    // untouched.
    if (QSet<QString>(current.begin(), current.end()) ==
        QSet<QString>(paths.begin(), paths.end())) {
        return;
    }
    if (!current.isEmpty()) {
        m_watcher.removePaths(current);
    }
    if (!paths.isEmpty()) {
        m_watcher.addPaths(paths);
    }
}

void DesktopEntryIndex::markStale()
{
    // Emits only on the first change after a load; further changes before the next lookup are
    // folded into that one signal.
    if (!m_stale) {
        m_stale = true;
        Q_EMIT changed();
    }
}

} // namespace quillet

/*
 * Turns X11 or Wayland windows into ApplicationInfo records. A facts overload first reduces each
 * window kind to WindowFacts, together with the application the resolver identified, and the
 * private overloads then work on facts alone. Names come from the desktop entry's localized name,
 * then the main bundle's display name, then the window's class. localizedName records that last
 * choice in m_windowNames, which installedApplication consults, so a name taken from windows is
 * known only after those windows have been described. setOwnApplicationAccessory changes every
 * later policy for the main bundle.
 */
#include "platform/linux/ApplicationCatalog.h"

#include "platform/linux/NetWmIcon.h"

#include <QDir>
#include <QHash>

namespace quillet {
namespace {

QIcon desktopEntryIcon(const QString& icon)
{
    if (icon.isEmpty()) {
        return {};
    }
    // An absolute path names an icon file; other text is looked up in the icon theme, with a null
    // icon when it is missing.
    if (QDir::isAbsolutePath(icon)) {
        return QIcon(icon);
    }
    return QIcon::fromTheme(icon, QIcon());
}

// Which application a window belongs to, for grouping windows.
QString groupKey(const std::optional<ResolvedApplication>& application,
                 const std::optional<qint64>& processId, const QString& windowKey)
{
    // The prefixes keep key kinds apart: pid 42 gives "pid:42", which no identifier key can equal.
    // A resolved application groups all its processes; otherwise windows group by process, else
    // each window stands alone.
    if (application) {
        return QStringLiteral("id:") + application->bundleIdentifier;
    }
    if (processId) {
        return QStringLiteral("pid:") + QString::number(*processId);
    }
    return QStringLiteral("window:") + windowKey;
}

} // namespace

ApplicationCatalog::ApplicationCatalog(const ApplicationIdentityResolver& resolver,
                                       MainBundle mainBundle, QString locale)
    : m_resolver(resolver)
    , m_mainBundle(std::move(mainBundle))
    , m_locale(std::move(locale))
{
}

ApplicationCatalog::WindowFacts
ApplicationCatalog::facts(const WindowInfo& window, std::optional<ResolvedApplication> application)
{
    WindowFacts facts;
    facts.application = std::move(application);
    facts.processId = window.processId;
    facts.hasTaskbarPresence = offersTaskbarPresence(window);
    if (window.wmClass) {
        const WmClass wmClass = parseWmClass(*window.wmClass);
        // The class part is preferred, with the instance part used when the class is empty.
        facts.fallbackName = wmClass.className.isEmpty() ? wmClass.instance : wmClass.className;
    }
    // The X11 window number is both the grouping key and, through x11Window, the source for icon
    // reading.
    facts.windowKey = QString::number(window.window);
    facts.x11Window = window.window;
    return facts;
}

ApplicationCatalog::WindowFacts
ApplicationCatalog::facts(const ToplevelWindow& window,
                          std::optional<ResolvedApplication> application)
{
    WindowFacts facts;
    facts.application = std::move(application);
    facts.processId = window.processId;
    facts.hasTaskbarPresence = window.kind == WindowKind::Normal && !window.skipTaskbar;
    facts.fallbackName = !window.wmClass.isEmpty() ? window.wmClass : window.applicationId;
    // Wayland windows leave x11Window at 0, so they are never passed to an icon reader.
    facts.windowKey = window.id;
    return facts;
}

std::optional<ApplicationInfo>
ApplicationCatalog::frontmostApplication(const WindowInfo& activeWindow) const
{
    std::optional<ResolvedApplication> resolved = m_resolver.frontmostApplication(activeWindow);
    // Unidentified windows stop here, so the private overload may dereference application.
    if (!resolved) {
        return std::nullopt;
    }
    return frontmostApplication(facts(activeWindow, std::move(resolved)));
}

std::optional<ApplicationInfo>
ApplicationCatalog::frontmostApplication(const ToplevelWindow& activeWindow) const
{
    std::optional<ResolvedApplication> resolved = m_resolver.frontmostApplication(activeWindow);
    if (!resolved) {
        return std::nullopt;
    }
    return frontmostApplication(facts(activeWindow, std::move(resolved)));
}

ApplicationInfo ApplicationCatalog::frontmostApplication(const WindowFacts& window) const
{
    const ResolvedApplication& resolved = *window.application;
    ApplicationInfo application;
    application.bundleIdentifier = resolved.bundleIdentifier;
    application.localizedName = localizedName(resolved, window.fallbackName);
    application.activationPolicy = policy(resolved.bundleIdentifier, window.hasTaskbarPresence);
    // An unknown process is reported as 0.
    application.processIdentifier = window.processId.value_or(0);
    return application;
}

QList<ApplicationInfo>
ApplicationCatalog::runningApplications(const QList<WindowInfo>& windows,
                                        const WindowIconReader& readIcon) const
{
    QList<WindowFacts> described;
    for (const WindowInfo& window : windows) {
        // Windows no longer existing are dropped before grouping.
        if (window.exists) {
            described.append(facts(window, m_resolver.application(window)));
        }
    }
    return runningApplications(described, readIcon);
}

QList<ApplicationInfo>
ApplicationCatalog::runningApplications(const QList<ToplevelWindow>& windows) const
{
    QList<WindowFacts> described;
    for (const ToplevelWindow& window : windows) {
        described.append(facts(window, m_resolver.application(window)));
    }
    return runningApplications(described, {});
}

QList<ApplicationInfo>
ApplicationCatalog::runningApplications(const QList<WindowFacts>& windows,
                                        const WindowIconReader& readIcon) const
{
    struct Group {
        // Points into windows, which outlives this function's loops; a group's first window
        // supplies its name, process and identity.
        const WindowFacts* first = nullptr;
        QList<quint32> x11Windows;
        bool hasTaskbarPresence = false;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const WindowFacts& window : windows) {
        const QString key = groupKey(window.application, window.processId, window.windowKey);
        // Unseen keys get the next slot, so groups keep the order of their first windows.
        qsizetype index = groupIndex.value(key, -1);
        if (index < 0) {
            index = groups.size();
            groupIndex.insert(key, index);
            groups.append(Group{&window, {}, false});
        }
        Group& group = groups[index];
        if (window.x11Window != 0) {
            group.x11Windows.append(window.x11Window);
        }
        // One window with a taskbar presence makes the whole group regular.
        group.hasTaskbarPresence = group.hasTaskbarPresence || window.hasTaskbarPresence;
    }

    QList<ApplicationInfo> applications;
    applications.reserve(groups.size());
    for (const Group& group : std::as_const(groups)) {
        const WindowFacts& first = *group.first;
        ApplicationInfo application;
        application.processIdentifier = first.processId.value_or(0);
        if (const std::optional<ResolvedApplication>& resolved = first.application) {
            application.bundleIdentifier = resolved->bundleIdentifier;
            application.localizedName = localizedName(*resolved, first.fallbackName);
            application.activationPolicy =
                policy(resolved->bundleIdentifier, group.hasTaskbarPresence);
            if (resolved->entry) {
                application.icon = desktopEntryIcon(resolved->entry->icon);
            }
        } else {
            // Unresolved groups get no identifier or name, and the own-application rule never
            // applies to them.
            application.activationPolicy =
                group.hasTaskbarPresence ? ActivationPolicy::Regular : ActivationPolicy::Accessory;
        }
        // Tries _NET_WM_ICON window by window, stopping at the first non-null icon, or at once
        // when there is no reader.
        for (const quint32 window : group.x11Windows) {
            if (!application.icon.isNull() || !readIcon) {
                break;
            }
            application.icon = NetWmIcon::icon(readIcon(window));
        }
        applications.append(application);
    }
    return applications;
}

std::optional<ApplicationInfo>
ApplicationCatalog::installedApplication(const QString& bundleIdentifier) const
{
    ApplicationInfo application;
    application.bundleIdentifier = bundleIdentifier;
    // Order: installed desktop entry, then the program's own bundle, then a name remembered from
    // windows. An identifier seen only on a window of class "notepad.exe" answers that name with
    // no path.
    if (const std::optional<DesktopEntry> entry = m_resolver.desktopEntry(bundleIdentifier)) {
        application.localizedName = entryName(*entry);
        application.bundlePath = entry->path;
        return application;
    }
    if (bundleIdentifier == m_mainBundle.bundleIdentifier) {
        application.localizedName = displayName(m_mainBundle);
        application.bundlePath = m_mainBundle.bundlePath;
        return application;
    }
    if (const auto seen = m_windowNames.constFind(bundleIdentifier); seen != m_windowNames.cend()) {
        application.localizedName = *seen;
        return application;
    }
    return std::nullopt;
}

std::optional<QString> ApplicationCatalog::entryName(const DesktopEntry& entry) const
{
    // An entry whose names are both empty yields nothing, so callers fall through to their next
    // source.
    if (const QString localized = entry.localizedName(m_locale); !localized.isEmpty()) {
        return localized;
    }
    if (!entry.name.isEmpty()) {
        return entry.name;
    }
    return std::nullopt;
}

std::optional<QString> ApplicationCatalog::localizedName(const ResolvedApplication& application,
                                                         const QString& fallbackName) const
{
    if (application.entry) {
        if (std::optional<QString> name = entryName(*application.entry)) {
            return name;
        }
    }
    if (application.bundleIdentifier == m_mainBundle.bundleIdentifier) {
        if (std::optional<QString> name = displayName(m_mainBundle)) {
            return name;
        }
    }
    if (!fallbackName.isEmpty()) {
        // Only names from windows are remembered, each overwriting the last for that identifier,
        // which is why this const method changes the mutable m_windowNames.
        m_windowNames.insert(application.bundleIdentifier, fallbackName);
        return fallbackName;
    }
    return std::nullopt;
}

ActivationPolicy ApplicationCatalog::policy(const QString& bundleIdentifier,
                                            bool hasTaskbarPresence) const
{
    // Once setOwnApplicationAccessory has run, the program's own entry is an accessory even when
    // it has a taskbar window.
    if (m_ownApplicationAccessory && bundleIdentifier == m_mainBundle.bundleIdentifier) {
        return ActivationPolicy::Accessory;
    }
    return hasTaskbarPresence ? ActivationPolicy::Regular : ActivationPolicy::Accessory;
}

} // namespace quillet

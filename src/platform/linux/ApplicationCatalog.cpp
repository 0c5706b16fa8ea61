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
    if (QDir::isAbsolutePath(icon)) {
        return QIcon(icon);
    }
    return QIcon::fromTheme(icon, QIcon());
}

// Which application a window belongs to, for grouping windows.
QString groupKey(const std::optional<QString>& bundleIdentifier, const WindowInfo& window)
{
    if (bundleIdentifier) {
        return QStringLiteral("id:") + *bundleIdentifier;
    }
    if (window.processId) {
        return QStringLiteral("pid:") + QString::number(*window.processId);
    }
    return QStringLiteral("window:") + QString::number(window.window);
}

} // namespace

ApplicationCatalog::ApplicationCatalog(const ApplicationIdentityResolver& resolver,
                                       MainBundle mainBundle, QString locale)
    : m_resolver(resolver)
    , m_mainBundle(std::move(mainBundle))
    , m_locale(std::move(locale))
{
}

std::optional<ApplicationInfo>
ApplicationCatalog::frontmostApplication(const WindowInfo& activeWindow) const
{
    const std::optional<ResolvedApplication> resolved =
        m_resolver.frontmostApplication(activeWindow);
    if (!resolved) {
        return std::nullopt;
    }
    ApplicationInfo application;
    application.bundleIdentifier = resolved->bundleIdentifier;
    application.localizedName = localizedName(*resolved, activeWindow);
    application.activationPolicy =
        policy(resolved->bundleIdentifier, offersTaskbarPresence(activeWindow));
    application.processIdentifier = activeWindow.processId.value_or(0);
    return application;
}

QList<ApplicationInfo>
ApplicationCatalog::runningApplications(const QList<WindowInfo>& windows,
                                        const WindowIconReader& readIcon) const
{
    struct Group {
        std::optional<ResolvedApplication> application;
        QList<const WindowInfo*> windows;
        bool hasTaskbarPresence = false;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const WindowInfo& window : windows) {
        if (!window.exists) {
            continue;
        }
        std::optional<ResolvedApplication> resolved = m_resolver.application(window);
        const QString key =
            groupKey(resolved ? std::optional(resolved->bundleIdentifier) : std::nullopt, window);
        qsizetype index = groupIndex.value(key, -1);
        if (index < 0) {
            index = groups.size();
            groupIndex.insert(key, index);
            groups.append(Group{std::move(resolved), {}, false});
        }
        Group& group = groups[index];
        group.windows.append(&window);
        group.hasTaskbarPresence = group.hasTaskbarPresence || offersTaskbarPresence(window);
    }

    QList<ApplicationInfo> applications;
    applications.reserve(groups.size());
    for (const Group& group : std::as_const(groups)) {
        const WindowInfo& first = *group.windows.constFirst();
        ApplicationInfo application;
        application.processIdentifier = first.processId.value_or(0);
        if (const std::optional<ResolvedApplication>& resolved = group.application) {
            application.bundleIdentifier = resolved->bundleIdentifier;
            application.localizedName = localizedName(*resolved, first);
            application.activationPolicy =
                policy(resolved->bundleIdentifier, group.hasTaskbarPresence);
            if (resolved->entry) {
                application.icon = desktopEntryIcon(resolved->entry->icon);
            }
        } else {
            application.activationPolicy =
                group.hasTaskbarPresence ? ActivationPolicy::Regular : ActivationPolicy::Accessory;
        }
        for (const WindowInfo* window : group.windows) {
            if (!application.icon.isNull() || !readIcon) {
                break;
            }
            application.icon = NetWmIcon::icon(readIcon(window->window));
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
    return std::nullopt;
}

std::optional<QString> ApplicationCatalog::entryName(const DesktopEntry& entry) const
{
    if (const QString localized = entry.localizedName(m_locale); !localized.isEmpty()) {
        return localized;
    }
    if (!entry.name.isEmpty()) {
        return entry.name;
    }
    return std::nullopt;
}

std::optional<QString> ApplicationCatalog::localizedName(const ResolvedApplication& application,
                                                         const WindowInfo& window) const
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
    if (window.wmClass) {
        const WmClass wmClass = parseWmClass(*window.wmClass);
        const QString name = wmClass.className.isEmpty() ? wmClass.instance : wmClass.className;
        if (!name.isEmpty()) {
            return name;
        }
    }
    return std::nullopt;
}

ActivationPolicy ApplicationCatalog::policy(const QString& bundleIdentifier,
                                            bool hasTaskbarPresence) const
{
    if (m_ownApplicationAccessory && bundleIdentifier == m_mainBundle.bundleIdentifier) {
        return ActivationPolicy::Accessory;
    }
    return hasTaskbarPresence ? ActivationPolicy::Regular : ActivationPolicy::Accessory;
}

} // namespace quillet

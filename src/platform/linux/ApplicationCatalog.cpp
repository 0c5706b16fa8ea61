#include "platform/linux/ApplicationCatalog.h"

#include "platform/linux/NetWmIcon.h"

#include <QDir>
#include <QHash>

namespace quillet {
namespace {

const QString kDisplayNameKey = QStringLiteral("CFBundleDisplayName");
const QString kNameKey = QStringLiteral("CFBundleName");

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

std::optional<RunningApplication>
ApplicationCatalog::frontmostApplication(const WindowInfo& activeWindow) const
{
    const std::optional<QString> id = m_resolver.frontmostBundleIdentifier(activeWindow);
    if (!id) {
        return std::nullopt;
    }
    RunningApplication application;
    application.bundleIdentifier = id;
    application.localizedName = localizedName(*id, activeWindow);
    application.activationPolicy = policy(*id, offersTaskbarPresence(activeWindow));
    application.processIdentifier = activeWindow.processId.value_or(0);
    return application;
}

QList<RunningApplication>
ApplicationCatalog::runningApplications(const QList<WindowInfo>& windows,
                                        const WindowIconReader& readIcon) const
{
    struct Group {
        std::optional<QString> bundleIdentifier;
        QList<const WindowInfo*> windows;
        bool hasTaskbarPresence = false;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const WindowInfo& window : windows) {
        if (!window.exists) {
            continue;
        }
        const std::optional<QString> id = m_resolver.bundleIdentifier(window);
        const QString key = groupKey(id, window);
        qsizetype index = groupIndex.value(key, -1);
        if (index < 0) {
            index = groups.size();
            groupIndex.insert(key, index);
            groups.append(Group{id, {}, false});
        }
        Group& group = groups[index];
        group.windows.append(&window);
        group.hasTaskbarPresence = group.hasTaskbarPresence || offersTaskbarPresence(window);
    }

    QList<RunningApplication> applications;
    applications.reserve(groups.size());
    for (const Group& group : std::as_const(groups)) {
        const WindowInfo& first = *group.windows.constFirst();
        RunningApplication application;
        application.bundleIdentifier = group.bundleIdentifier;
        application.processIdentifier = first.processId.value_or(0);
        if (group.bundleIdentifier) {
            application.localizedName = localizedName(*group.bundleIdentifier, first);
            application.activationPolicy =
                policy(*group.bundleIdentifier, group.hasTaskbarPresence);
            if (const std::optional<DesktopEntry> entry =
                    m_resolver.desktopEntry(*group.bundleIdentifier)) {
                application.icon = desktopEntryIcon(entry->icon);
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

std::optional<ApplicationBundle>
ApplicationCatalog::applicationBundle(const QString& bundleIdentifier) const
{
    if (const std::optional<DesktopEntry> entry = m_resolver.desktopEntry(bundleIdentifier)) {
        ApplicationBundle bundle;
        bundle.path = entry->path;
        if (const QString localized = entry->localizedName(m_locale); !localized.isEmpty()) {
            bundle.localizedInfo = {{kDisplayNameKey, localized}, {kNameKey, localized}};
        }
        if (!entry->name.isEmpty()) {
            bundle.info = {{kDisplayNameKey, entry->name}, {kNameKey, entry->name}};
        }
        return bundle;
    }
    if (bundleIdentifier == m_mainBundle.bundleIdentifier) {
        return ApplicationBundle{m_mainBundle.bundlePath, {}, m_mainBundle.info};
    }
    return std::nullopt;
}

std::optional<QString> ApplicationCatalog::localizedName(const QString& bundleIdentifier,
                                                         const WindowInfo& window) const
{
    if (const std::optional<DesktopEntry> entry = m_resolver.desktopEntry(bundleIdentifier)) {
        if (const QString localized = entry->localizedName(m_locale); !localized.isEmpty()) {
            return localized;
        }
        if (!entry->name.isEmpty()) {
            return entry->name;
        }
    }
    if (bundleIdentifier == m_mainBundle.bundleIdentifier) {
        const QVariant name = m_mainBundle.info.value(kDisplayNameKey);
        if (name.typeId() == QMetaType::QString && !name.toString().isEmpty()) {
            return name.toString();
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

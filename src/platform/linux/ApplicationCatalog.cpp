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
QString groupKey(const std::optional<QString>& bundleIdentifier,
                 const std::optional<qint64>& processId, const QString& windowKey)
{
    if (bundleIdentifier) {
        return QStringLiteral("id:") + *bundleIdentifier;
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

ApplicationCatalog::WindowFacts ApplicationCatalog::facts(const WindowInfo& window,
                                                          std::optional<QString> bundleIdentifier)
{
    WindowFacts facts;
    facts.bundleIdentifier = std::move(bundleIdentifier);
    facts.processId = window.processId;
    facts.hasTaskbarPresence = offersTaskbarPresence(window);
    if (window.wmClass) {
        const WmClass wmClass = parseWmClass(*window.wmClass);
        facts.fallbackName = wmClass.className.isEmpty() ? wmClass.instance : wmClass.className;
    }
    facts.windowKey = QString::number(window.window);
    facts.x11Window = window.window;
    return facts;
}

ApplicationCatalog::WindowFacts ApplicationCatalog::facts(const ToplevelWindow& window,
                                                          std::optional<QString> bundleIdentifier)
{
    WindowFacts facts;
    facts.bundleIdentifier = std::move(bundleIdentifier);
    facts.processId = window.processId;
    facts.hasTaskbarPresence = window.kind == WindowKind::Normal && !window.skipTaskbar;
    facts.fallbackName = !window.wmClass.isEmpty() ? window.wmClass : window.applicationId;
    facts.windowKey = window.id;
    return facts;
}

std::optional<RunningApplication>
ApplicationCatalog::frontmostApplication(const WindowInfo& activeWindow) const
{
    std::optional<QString> id = m_resolver.frontmostBundleIdentifier(activeWindow);
    if (!id) {
        return std::nullopt;
    }
    return frontmostApplication(facts(activeWindow, std::move(id)));
}

std::optional<RunningApplication>
ApplicationCatalog::frontmostApplication(const ToplevelWindow& activeWindow) const
{
    std::optional<QString> id = m_resolver.frontmostBundleIdentifier(activeWindow);
    if (!id) {
        return std::nullopt;
    }
    return frontmostApplication(facts(activeWindow, std::move(id)));
}

RunningApplication ApplicationCatalog::frontmostApplication(const WindowFacts& window) const
{
    RunningApplication application;
    application.bundleIdentifier = window.bundleIdentifier;
    application.localizedName = localizedName(*window.bundleIdentifier, window.fallbackName);
    application.activationPolicy = policy(*window.bundleIdentifier, window.hasTaskbarPresence);
    application.processIdentifier = window.processId.value_or(0);
    return application;
}

QList<RunningApplication>
ApplicationCatalog::runningApplications(const QList<WindowInfo>& windows,
                                        const WindowIconReader& readIcon) const
{
    QList<WindowFacts> described;
    for (const WindowInfo& window : windows) {
        if (window.exists) {
            described.append(facts(window, m_resolver.bundleIdentifier(window)));
        }
    }
    return runningApplications(described, readIcon);
}

QList<RunningApplication>
ApplicationCatalog::runningApplications(const QList<ToplevelWindow>& windows) const
{
    QList<WindowFacts> described;
    for (const ToplevelWindow& window : windows) {
        described.append(facts(window, m_resolver.bundleIdentifier(window)));
    }
    return runningApplications(described, {});
}

QList<RunningApplication>
ApplicationCatalog::runningApplications(const QList<WindowFacts>& windows,
                                        const WindowIconReader& readIcon) const
{
    struct Group {
        std::optional<QString> bundleIdentifier;
        QList<const WindowFacts*> windows;
        bool hasTaskbarPresence = false;
    };
    QList<Group> groups;
    QHash<QString, qsizetype> groupIndex;
    for (const WindowFacts& window : windows) {
        const QString key = groupKey(window.bundleIdentifier, window.processId, window.windowKey);
        qsizetype index = groupIndex.value(key, -1);
        if (index < 0) {
            index = groups.size();
            groupIndex.insert(key, index);
            groups.append(Group{window.bundleIdentifier, {}, false});
        }
        Group& group = groups[index];
        group.windows.append(&window);
        group.hasTaskbarPresence = group.hasTaskbarPresence || window.hasTaskbarPresence;
    }

    QList<RunningApplication> applications;
    applications.reserve(groups.size());
    for (const Group& group : std::as_const(groups)) {
        const WindowFacts& first = *group.windows.constFirst();
        RunningApplication application;
        application.bundleIdentifier = group.bundleIdentifier;
        application.processIdentifier = first.processId.value_or(0);
        if (group.bundleIdentifier) {
            application.localizedName = localizedName(*group.bundleIdentifier, first.fallbackName);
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
        for (const WindowFacts* window : group.windows) {
            if (!application.icon.isNull() || !readIcon || window->x11Window == 0) {
                break;
            }
            application.icon = NetWmIcon::icon(readIcon(window->x11Window));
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
                                                         const QString& fallbackName) const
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
    if (!fallbackName.isEmpty()) {
        return fallbackName;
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

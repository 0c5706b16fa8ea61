#include "platform/linux/ApplicationIdentityResolver.h"

#include "platform/MainBundle.h"
#include "platform/linux/ApplicationAliases.h"

#include <QRegularExpression>

namespace quillet {

ApplicationIdentityResolver::ApplicationIdentityResolver(const DesktopEntryIndex& index,
                                                         qint64 ownProcessId)
    : m_index(index)
    , m_ownProcessId(ownProcessId)
{
}

std::optional<QString> ApplicationIdentityResolver::bundleIdentifier(const WindowInfo& window) const
{
    if (!window.exists) {
        return std::nullopt;
    }
    return identified(window.processId, [&] { return applicationId(window); });
}

std::optional<QString>
ApplicationIdentityResolver::frontmostBundleIdentifier(const WindowInfo& window) const
{
    return namesAnApplication(window.kind) ? bundleIdentifier(window) : std::nullopt;
}

std::optional<QString> ApplicationIdentityResolver::identified(
    const std::optional<qint64>& processId,
    const std::function<std::optional<QString>()>& applicationId) const
{
    if (processId == m_ownProcessId) {
        return QString::fromLatin1(kMainBundleIdentifier);
    }
    const std::optional<QString> id = applicationId();
    if (!id) {
        return std::nullopt;
    }
    return ApplicationAliases::bundleIdentifier(*id);
}

bool ApplicationIdentityResolver::namesAnApplication(WindowKind kind)
{
    return kind != WindowKind::Desktop && kind != WindowKind::Dock;
}

std::optional<QString> ApplicationIdentityResolver::applicationId(const WindowInfo& window) const
{
    if (!window.wmClass) {
        return std::nullopt;
    }
    const WmClass wmClass = parseWmClass(*window.wmClass);
    if (wmClass.instance.isEmpty() && wmClass.className.isEmpty()) {
        return std::nullopt;
    }
    if (const QString gtk = decodeWindowText(window.gtkApplicationId); !gtk.isEmpty()) {
        return gtk;
    }
    QString kde = decodeWindowText(window.kdeDesktopFile);
    if (kde.endsWith(QLatin1String(".desktop"))) {
        kde.chop(int(qstrlen(".desktop")));
    }
    if (!kde.isEmpty()) {
        return kde;
    }
    if (const std::optional<QString> entry = entryForWmClass(wmClass)) {
        return entry;
    }
    return wmClass.className.isEmpty() ? wmClass.instance : wmClass.className;
}

std::optional<QString> ApplicationIdentityResolver::entryForWmClass(const WmClass& wmClass) const
{
    for (const QString& name : {wmClass.className, wmClass.instance}) {
        if (const std::optional<DesktopEntry> entry = m_index.entryWithStartupWmClass(name)) {
            return entry->id;
        }
    }
    for (const QString& name : {wmClass.instance, wmClass.className}) {
        if (name.isEmpty()) {
            continue;
        }
        if (const std::optional<DesktopEntry> entry = m_index.entryIgnoringCase(name)) {
            return entry->id;
        }
    }
    return std::nullopt;
}

std::optional<QString>
ApplicationIdentityResolver::bundleIdentifier(const ToplevelWindow& window) const
{
    return identified(window.processId, [&] { return applicationId(window); });
}

std::optional<QString>
ApplicationIdentityResolver::frontmostBundleIdentifier(const ToplevelWindow& window) const
{
    return namesAnApplication(window.kind) ? bundleIdentifier(window) : std::nullopt;
}

std::optional<QString>
ApplicationIdentityResolver::applicationId(const ToplevelWindow& window) const
{
    static const QRegularExpression windowPlaceholder(QStringLiteral("^window:\\d+$"));
    QString applicationId = window.applicationId.trimmed();
    if (applicationId.endsWith(QLatin1String(".desktop"))) {
        applicationId.chop(int(qstrlen(".desktop")));
    }
    if (windowPlaceholder.match(applicationId).hasMatch()) {
        applicationId.clear();
    }
    if (!applicationId.isEmpty() && m_index.entry(applicationId)) {
        return applicationId;
    }
    WmClass wmClass{window.wmClassInstance.trimmed(), window.wmClass.trimmed()};
    if (wmClass.instance.isEmpty() && wmClass.className.isEmpty()) {
        wmClass = WmClass{applicationId, applicationId};
    }
    if (!wmClass.instance.isEmpty() || !wmClass.className.isEmpty()) {
        if (const std::optional<QString> entry = entryForWmClass(wmClass)) {
            return entry;
        }
    }
    if (!applicationId.isEmpty()) {
        return applicationId;
    }
    if (!wmClass.className.isEmpty()) {
        return wmClass.className;
    }
    if (!wmClass.instance.isEmpty()) {
        return wmClass.instance;
    }
    return std::nullopt;
}

std::optional<DesktopEntry>
ApplicationIdentityResolver::desktopEntry(const QString& bundleIdentifier) const
{
    if (std::optional<DesktopEntry> exact = m_index.entry(bundleIdentifier)) {
        return exact;
    }
    const QStringList patterns = ApplicationAliases::patterns(bundleIdentifier);
    if (patterns.isEmpty()) {
        return std::nullopt;
    }
    const QStringList ids = m_index.ids();
    for (const QString& pattern : patterns) {
        for (const QString& id : ids) {
            if (ApplicationAliases::matches(id, pattern)) {
                return m_index.entry(id);
            }
        }
    }
    return std::nullopt;
}

} // namespace quillet

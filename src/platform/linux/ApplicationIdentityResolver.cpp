#include "platform/linux/ApplicationIdentityResolver.h"

#include "platform/MainBundle.h"
#include "platform/linux/ApplicationAliases.h"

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
    if (window.processId == m_ownProcessId) {
        return QString::fromLatin1(kMainBundleIdentifier);
    }
    const std::optional<QString> id = applicationId(window);
    if (!id) {
        return std::nullopt;
    }
    return ApplicationAliases::bundleIdentifier(*id);
}

std::optional<QString>
ApplicationIdentityResolver::frontmostBundleIdentifier(const WindowInfo& window) const
{
    if (window.kind == WindowKind::Desktop || window.kind == WindowKind::Dock) {
        return std::nullopt;
    }
    return bundleIdentifier(window);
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
    return wmClass.className.isEmpty() ? wmClass.instance : wmClass.className;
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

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

std::optional<ResolvedApplication>
ApplicationIdentityResolver::application(const WindowInfo& window) const
{
    if (!window.exists) {
        return std::nullopt;
    }
    if (window.processId == m_ownProcessId) {
        const QString own = QString::fromLatin1(kMainBundleIdentifier);
        return ResolvedApplication{own, m_index.entry(own)};
    }
    std::optional<ResolvedApplication> resolved = applicationId(window);
    if (!resolved) {
        return std::nullopt;
    }
    resolved->bundleIdentifier = ApplicationAliases::bundleIdentifier(resolved->bundleIdentifier);
    if (!resolved->entry) {
        resolved->entry = desktopEntry(resolved->bundleIdentifier);
    }
    return resolved;
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::frontmostApplication(const WindowInfo& window) const
{
    if (window.kind == WindowKind::Desktop || window.kind == WindowKind::Dock) {
        return std::nullopt;
    }
    return application(window);
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::applicationId(const WindowInfo& window) const
{
    if (!window.wmClass) {
        return std::nullopt;
    }
    const WmClass wmClass = parseWmClass(*window.wmClass);
    if (wmClass.instance.isEmpty() && wmClass.className.isEmpty()) {
        return std::nullopt;
    }
    if (const QString gtk = decodeWindowText(window.gtkApplicationId); !gtk.isEmpty()) {
        return ResolvedApplication{gtk, m_index.entry(gtk)};
    }
    QString kde = decodeWindowText(window.kdeDesktopFile);
    if (kde.endsWith(QLatin1String(".desktop"))) {
        kde.chop(int(qstrlen(".desktop")));
    }
    if (!kde.isEmpty()) {
        return ResolvedApplication{kde, m_index.entry(kde)};
    }
    for (const QString& name : {wmClass.className, wmClass.instance}) {
        if (std::optional<DesktopEntry> entry = m_index.entryWithStartupWmClass(name)) {
            return ResolvedApplication{entry->id, std::move(entry)};
        }
    }
    for (const QString& name : {wmClass.instance, wmClass.className}) {
        if (name.isEmpty()) {
            continue;
        }
        if (std::optional<DesktopEntry> entry = m_index.entryIgnoringCase(name)) {
            return ResolvedApplication{entry->id, std::move(entry)};
        }
    }
    return ResolvedApplication{wmClass.className.isEmpty() ? wmClass.instance : wmClass.className,
                               std::nullopt};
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

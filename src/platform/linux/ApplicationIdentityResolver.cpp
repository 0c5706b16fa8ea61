#include "platform/linux/ApplicationIdentityResolver.h"

#include "platform/MainBundle.h"
#include "platform/linux/ApplicationAliases.h"
#include "platform/linux/SandboxIdentity.h"

#include <algorithm>

namespace quillet {
namespace {

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// GNOME names a window without an application ID "window:<n>".
bool isWindowPlaceholder(QStringView applicationId)
{
    const QStringView prefix = u"window:";
    return applicationId.startsWith(prefix) && isAsciiDigits(applicationId.sliced(prefix.size()));
}

// A publisher's top-level domain, then at least three names of ASCII letters, digits and
// underscores.
bool isJavaClassName(const QStringList& parts)
{
    static const QStringList domains = {
        QStringLiteral("com"), QStringLiteral("org"), QStringLiteral("net"), QStringLiteral("de"),
        QStringLiteral("io"),  QStringLiteral("edu"), QStringLiteral("gov"), QStringLiteral("uk"),
        QStringLiteral("fr"),  QStringLiteral("nl"),  QStringLiteral("ch"),  QStringLiteral("at"),
        QStringLiteral("jp"),  QStringLiteral("cn")};
    const auto isNameCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    };
    return parts.size() >= 4 && domains.contains(parts.first()) &&
           std::all_of(parts.begin() + 1, parts.end(), [&](const QString& name) {
               return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
           });
}

} // namespace

ApplicationIdentityResolver::ApplicationIdentityResolver(const DesktopEntryIndex& index,
                                                         qint64 ownProcessId, QString procRoot)
    : m_index(index)
    , m_ownProcessId(ownProcessId)
    , m_procRoot(std::move(procRoot))
{
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::application(const WindowInfo& window) const
{
    if (!window.exists) {
        return std::nullopt;
    }
    return identified(window.processId, [&] { return applicationId(window); });
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::frontmostApplication(const WindowInfo& window) const
{
    return namesAnApplication(window.kind) ? application(window) : std::nullopt;
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::application(const ToplevelWindow& window) const
{
    return identified(window.processId, [&] { return applicationId(window); });
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::frontmostApplication(const ToplevelWindow& window) const
{
    return namesAnApplication(window.kind) ? application(window) : std::nullopt;
}

std::optional<ResolvedApplication> ApplicationIdentityResolver::identified(
    const std::optional<qint64>& processId,
    const std::function<std::optional<ResolvedApplication>()>& applicationId) const
{
    if (processId == m_ownProcessId) {
        const QString own = QString::fromLatin1(kMainBundleIdentifier);
        return ResolvedApplication{own, m_index.entry(own)};
    }
    std::optional<ResolvedApplication> resolved = applicationId();
    if (!resolved) {
        return std::nullopt;
    }
    resolved->bundleIdentifier = ApplicationAliases::bundleIdentifier(resolved->bundleIdentifier);
    if (!resolved->entry) {
        resolved->entry = desktopEntry(resolved->bundleIdentifier);
    }
    return resolved;
}

bool ApplicationIdentityResolver::namesAnApplication(WindowKind kind)
{
    return kind != WindowKind::Desktop && kind != WindowKind::Dock;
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
    if (window.processId) {
        const QString sandboxed = sandboxIdOf(window.window, *window.processId);
        if (std::optional<DesktopEntry> entry =
                sandboxed.isEmpty() ? std::nullopt : m_index.entry(sandboxed)) {
            return ResolvedApplication{sandboxed, std::move(entry)};
        }
    }
    if (std::optional<DesktopEntry> entry = entryForWmClass(wmClass)) {
        return ResolvedApplication{entry->id, std::move(entry)};
    }
    return ResolvedApplication{wmClass.className.isEmpty() ? wmClass.instance : wmClass.className,
                               std::nullopt};
}

QString ApplicationIdentityResolver::sandboxIdOf(quint32 window, qint64 processId) const
{
    const std::pair key{window, processId};
    if (const auto known = m_sandboxIds.constFind(key); known != m_sandboxIds.cend()) {
        return *known;
    }
    // Windows come and go all day; the few of the moment are what is read again and again.
    if (m_sandboxIds.size() >= kSandboxIdsKept) {
        m_sandboxIds.clear();
    }
    const QString id = sandboxApplicationId(m_procRoot, processId);
    m_sandboxIds.insert(key, id);
    return id;
}

std::optional<DesktopEntry>
ApplicationIdentityResolver::entryForWmClass(const WmClass& wmClass) const
{
    for (const QString& name : {wmClass.className, wmClass.instance}) {
        if (std::optional<DesktopEntry> entry = m_index.entryWithStartupWmClass(name)) {
            return entry;
        }
    }
    for (const QString& name : {wmClass.instance, wmClass.className}) {
        if (name.isEmpty()) {
            continue;
        }
        if (std::optional<DesktopEntry> entry = m_index.entryIgnoringCase(name)) {
            return entry;
        }
    }
    return javaPackageEntry(wmClass.className);
}

std::optional<ResolvedApplication>
ApplicationIdentityResolver::applicationId(const ToplevelWindow& window) const
{
    QString applicationId = window.applicationId.trimmed();
    if (applicationId.endsWith(QLatin1String(".desktop"))) {
        applicationId.chop(int(qstrlen(".desktop")));
    }
    if (isWindowPlaceholder(applicationId)) {
        applicationId.clear();
    }
    if (!applicationId.isEmpty()) {
        if (std::optional<DesktopEntry> entry = m_index.entry(applicationId)) {
            return ResolvedApplication{applicationId, std::move(entry)};
        }
    }
    WmClass wmClass{window.wmClassInstance.trimmed(), window.wmClass.trimmed()};
    if (wmClass.instance.isEmpty() && wmClass.className.isEmpty()) {
        wmClass = WmClass{applicationId, applicationId};
    }
    if (std::optional<DesktopEntry> entry = entryForWmClass(wmClass)) {
        return ResolvedApplication{entry->id, std::move(entry)};
    }
    for (const QString& name : {applicationId, wmClass.className, wmClass.instance}) {
        if (!name.isEmpty()) {
            return ResolvedApplication{name, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntry>
ApplicationIdentityResolver::javaPackageEntry(const QString& className) const
{
    // Java's toolkit names a window after its main class, dots turned into dashes; the
    // first two parts are the publisher's domain, the application is one of the rest.
    const QStringList parts = className.split(QLatin1Char('-'));
    if (!isJavaClassName(parts)) {
        return std::nullopt;
    }
    for (qsizetype i = 2; i < parts.size(); ++i) {
        if (std::optional<DesktopEntry> entry = m_index.entryIgnoringCase(parts.at(i))) {
            return entry;
        }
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

#pragma once

#include "platform/ApplicationEnvironment.h"
#include "platform/linux/ApplicationIdentityResolver.h"
#include "platform/linux/ToplevelWindow.h"
#include "platform/linux/WindowInfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quillet {

// Describes applications from their windows and desktop entries: the frontmost
// application of an active window, the running applications of the managed windows and
// an installed application.
class ApplicationCatalog {
public:
    // The _NET_WM_ICON data of a window, read only when the desktop entry has no icon.
    using WindowIconReader = std::function<QByteArray(quint32 window)>;

    // locale: the POSIX locale text that chooses Name[<locale>].
    ApplicationCatalog(const ApplicationIdentityResolver& resolver, MainBundle mainBundle,
                       QString locale);

    // The application of the active window, without an icon; nothing for the desktop,
    // a dock or a window that cannot be identified.
    std::optional<ApplicationInfo> frontmostApplication(const WindowInfo& activeWindow) const;

    // One entry per application among windows (in the window manager's order), in the
    // order of each one's first window. Regular when it has a window with a taskbar
    // presence, otherwise accessory. Windows that cannot be identified are grouped by
    // process and listed without an identifier.
    QList<ApplicationInfo> runningApplications(const QList<WindowInfo>& windows,
                                               const WindowIconReader& readIcon) const;

    // The same for the windows of a Wayland session, named by their desktop entries.
    std::optional<ApplicationInfo> frontmostApplication(const ToplevelWindow& activeWindow) const;
    QList<ApplicationInfo> runningApplications(const QList<ToplevelWindow>& windows) const;

    // An installed application from its desktop entry: named Name[<locale>], else Name,
    // described at the entry's path. The program's own identifier answers the main bundle
    // when no entry is installed for it; an application seen only by its windows (a Wine
    // program, a script's window) answers the WM_CLASS name its windows gave it, so that
    // "notepad.exe" is not cut down to a last dotted part.
    std::optional<ApplicationInfo> installedApplication(const QString& bundleIdentifier) const;

    // From now on the program's own entry is an accessory application.
    void setOwnApplicationAccessory() { m_ownApplicationAccessory = true; }

private:
    // What the catalog needs of a window of either kind.
    struct WindowFacts {
        std::optional<ResolvedApplication> application;
        std::optional<qint64> processId;
        bool hasTaskbarPresence = false;
        // The name shown when no desktop entry names the application.
        QString fallbackName;
        // Groups windows of one unidentified application.
        QString windowKey;
        quint32 x11Window = 0;
    };

    static WindowFacts facts(const WindowInfo& window,
                             std::optional<ResolvedApplication> application);
    static WindowFacts facts(const ToplevelWindow& window,
                             std::optional<ResolvedApplication> application);
    ApplicationInfo frontmostApplication(const WindowFacts& window) const;
    QList<ApplicationInfo> runningApplications(const QList<WindowFacts>& windows,
                                               const WindowIconReader& readIcon) const;
    // The entry's name in the locale, else its plain name; nothing when it has neither.
    std::optional<QString> entryName(const DesktopEntry& entry) const;
    std::optional<QString> localizedName(const ResolvedApplication& application,
                                         const QString& fallbackName) const;
    ActivationPolicy policy(const QString& bundleIdentifier, bool hasTaskbarPresence) const;

    const ApplicationIdentityResolver& m_resolver;
    MainBundle m_mainBundle;
    QString m_locale;
    bool m_ownApplicationAccessory = false;
    // The names of applications without a desktop entry, as their windows gave them.
    mutable QHash<QString, QString> m_windowNames;
};

} // namespace quillet

#pragma once

#include "platform/ApplicationEnvironment.h"
#include "platform/linux/ApplicationIdentityResolver.h"
#include "platform/linux/ToplevelWindow.h"
#include "platform/linux/WindowInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quillet {

// Describes applications from their windows and desktop entries: the frontmost
// application of an active window, the running applications of the managed windows and
// the bundle of an installed application.
class ApplicationCatalog {
public:
    // The _NET_WM_ICON data of a window, read only when the desktop entry has no icon.
    using WindowIconReader = std::function<QByteArray(quint32 window)>;

    // locale: the POSIX locale text that chooses Name[<locale>].
    ApplicationCatalog(const ApplicationIdentityResolver& resolver, MainBundle mainBundle,
                       QString locale);

    // The application of the active window, without an icon; nothing for the desktop,
    // a dock or a window that cannot be identified.
    std::optional<RunningApplication> frontmostApplication(const WindowInfo& activeWindow) const;

    // One entry per application among windows (in the window manager's order), in the
    // order of each one's first window. Regular when it has a window with a taskbar
    // presence, otherwise accessory. Windows that cannot be identified are grouped by
    // process and listed without an identifier.
    QList<RunningApplication> runningApplications(const QList<WindowInfo>& windows,
                                                  const WindowIconReader& readIcon) const;

    // The same for the windows of a Wayland session, named by their desktop entries.
    std::optional<RunningApplication>
    frontmostApplication(const ToplevelWindow& activeWindow) const;
    QList<RunningApplication> runningApplications(const QList<ToplevelWindow>& windows) const;

    // The desktop entry of an installed application as a bundle: its localized
    // information answers Name[<locale>], its plain information Name. The program's own
    // identifier answers the main bundle when no entry is installed for it.
    std::optional<ApplicationBundle> applicationBundle(const QString& bundleIdentifier) const;

    // From now on the program's own entry is an accessory application.
    void setOwnApplicationAccessory() { m_ownApplicationAccessory = true; }

private:
    // What the catalog needs of a window of either kind.
    struct WindowFacts {
        std::optional<QString> bundleIdentifier;
        std::optional<qint64> processId;
        bool hasTaskbarPresence = false;
        // The name shown when no desktop entry names the application.
        QString fallbackName;
        // Groups windows of one unidentified application.
        QString windowKey;
        quint32 x11Window = 0;
    };

    static WindowFacts facts(const WindowInfo& window, std::optional<QString> bundleIdentifier);
    static WindowFacts facts(const ToplevelWindow& window, std::optional<QString> bundleIdentifier);
    RunningApplication frontmostApplication(const WindowFacts& window) const;
    QList<RunningApplication> runningApplications(const QList<WindowFacts>& windows,
                                                  const WindowIconReader& readIcon) const;
    std::optional<QString> localizedName(const QString& bundleIdentifier,
                                         const QString& fallbackName) const;
    ActivationPolicy policy(const QString& bundleIdentifier, bool hasTaskbarPresence) const;

    const ApplicationIdentityResolver& m_resolver;
    MainBundle m_mainBundle;
    QString m_locale;
    bool m_ownApplicationAccessory = false;
};

} // namespace quillet

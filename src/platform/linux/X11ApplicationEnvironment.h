#pragma once

#include "platform/ApplicationEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillet {

class ActiveWindowTracker;
class ApplicationCatalog;
class ApplicationIdentityResolver;
class DesktopEntryIndex;
class XcbConnection;
class XcbEventWatcher;
class XcbWindowReader;

// The application environment of an X11 or XWayland session: the frontmost
// application follows the window manager's _NET_ACTIVE_WINDOW, the running applications
// are those with managed windows, and applications are identified and named by their
// XDG desktop entries. Without a usable display it logs why once and answers no
// frontmost and no running application.
class X11ApplicationEnvironment final : public ApplicationEnvironment {
    Q_OBJECT

public:
    struct Options {
        // The X display; $DISPLAY when empty.
        QByteArray displayName;
        // Application folders in order of precedence.
        QStringList applicationFolders;
        // The POSIX locale that chooses Name[<locale>].
        QString locale;
        bool waylandSession = false;

        // This session: $DISPLAY, the XDG application folders, the messages locale
        // ($LC_ALL, $LC_MESSAGES, $LANG) and whether the session is Wayland.
        static Options fromEnvironment();
    };

    explicit X11ApplicationEnvironment(Options options = Options::fromEnvironment(),
                                       QObject* parent = nullptr);
    ~X11ApplicationEnvironment() override;

    std::optional<ApplicationInfo> frontmostApplication() const override;
    QList<ApplicationInfo> runningApplications() const override;
    std::optional<ApplicationInfo>
    installedApplication(const QString& bundleIdentifier) const override;
    MainBundle mainBundle() const override;
    bool openUrl(const QUrl& url) override;
    void setAccessoryActivationPolicy() override;
    void activate(bool ignoringOtherApps) override;
    void terminate() override;

    // Whether the display's own screen saver is on.
    bool isScreenSaverActive() const { return m_screenSaverActive; }

Q_SIGNALS:
    void screenSaverActiveChanged(bool active);

private:
    void connectToDisplay(const Options& options);

    MainBundle m_mainBundle;
    std::unique_ptr<DesktopEntryIndex> m_index;
    std::unique_ptr<ApplicationIdentityResolver> m_resolver;
    std::unique_ptr<ApplicationCatalog> m_catalog;
    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<XcbWindowReader> m_reader;
    std::unique_ptr<XcbEventWatcher> m_watcher;
    std::unique_ptr<ActiveWindowTracker> m_tracker;
    bool m_screenSaverActive = false;
};

} // namespace quillet

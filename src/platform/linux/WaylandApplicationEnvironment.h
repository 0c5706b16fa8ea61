#pragma once

#include "platform/ApplicationEnvironment.h"

#include <QStringList>
#include <memory>

namespace quillet {

class ApplicationCatalog;
class ApplicationIdentityResolver;
class DesktopEntryIndex;
class ForegroundWindowSource;
struct ToplevelWindow;

// The application environment of a Wayland session: the frontmost application follows
// the window with the focus as the compositor's source reports it, the running
// applications are those with top-level windows, and applications are identified and
// named by their XDG desktop entries, as on X11.
class WaylandApplicationEnvironment final : public ApplicationEnvironment {
    Q_OBJECT

public:
    struct Options {
        // Application folders in order of precedence.
        QStringList applicationFolders;
        // The POSIX locale that chooses Name[<locale>].
        QString locale;
        qint64 ownProcessId = 0;

        // This session's folders and locale, and this process.
        static Options fromEnvironment();
    };

    WaylandApplicationEnvironment(std::unique_ptr<ForegroundWindowSource> source,
                                  const Options& options, QObject* parent = nullptr);
    ~WaylandApplicationEnvironment() override;

    std::optional<ApplicationInfo> frontmostApplication() const override;
    QList<ApplicationInfo> runningApplications() const override;
    std::optional<ApplicationInfo>
    installedApplication(const QString& bundleIdentifier) const override;
    MainBundle mainBundle() const override;
    bool openUrl(const QUrl& url) override;
    void setAccessoryActivationPolicy() override;
    void activate(bool ignoringOtherApps) override;
    void terminate() override;
    ForegroundAccess foregroundAccess() const override;

private:
    void onActiveWindowChanged(const std::optional<ToplevelWindow>& window);

    MainBundle m_mainBundle;
    std::unique_ptr<DesktopEntryIndex> m_index;
    std::unique_ptr<ApplicationIdentityResolver> m_resolver;
    std::unique_ptr<ApplicationCatalog> m_catalog;
    std::unique_ptr<ForegroundWindowSource> m_source;
    std::optional<ApplicationInfo> m_frontmost;
    // The application last announced, so that a moment without a focused window, or a
    // switch between windows of one application, announces nothing.
    std::optional<ApplicationInfo> m_announced;
};

} // namespace quillet

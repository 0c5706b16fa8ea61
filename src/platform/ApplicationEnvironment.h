#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "platform/ForegroundAccess.h"
#include "platform/MainBundle.h"

#include <optional>

namespace quillet {

// regular: an application the user switches to (a taskbar presence); accessory: one
// with only utility or skip-taskbar windows; prohibited: no windows at all.
enum class ActivationPolicy { Regular, Accessory, Prohibited };

// An application as the environment describes it: one that is running, or one that is
// installed (then without process and icon).
struct ApplicationInfo {
    std::optional<QString> bundleIdentifier;
    // The name in the user's language where the application has one, else its plain name.
    std::optional<QString> localizedName;
    QIcon icon;
    ActivationPolicy activationPolicy = ActivationPolicy::Regular;
    qint64 processIdentifier = 0;
    // Where the installed application is described; empty for one that is only running.
    QString bundlePath;
};

// Which application is in front, which are running, how they are named; opening pages
// and folders; quitting.
class ApplicationEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The application that has the keyboard focus, or nothing.
    virtual std::optional<ApplicationInfo> frontmostApplication() const = 0;
    // Every running application, in the platform's order.
    virtual QList<ApplicationInfo> runningApplications() const = 0;
    // The installed application with that identifier, or nothing.
    virtual std::optional<ApplicationInfo>
    installedApplication(const QString& bundleIdentifier) const = 0;
    // The program's own bundle.
    virtual MainBundle mainBundle() const = 0;
    // Opens a web page, a settings pane or a folder in the default handler.
    virtual bool openUrl(const QUrl& url) = 0;
    // No taskbar presence and no application menu.
    virtual void setAccessoryActivationPolicy() = 0;
    // Brings the program's own windows to the front, taking focus when ignoringOtherApps.
    virtual void activate(bool ignoringOtherApps) = 0;
    // Ends the program at once.
    virtual void terminate() = 0;
    // Whether the application in front can be seen, and if not, what the user must do.
    virtual ForegroundAccess foregroundAccess() const { return {}; }

Q_SIGNALS:
    // Another application came to the front. Emitted on the main thread once
    // frontmostApplication() already names it.
    void applicationActivated(const quillet::ApplicationInfo& application);
    // foregroundAccess() changed, e.g. the user enabled the desktop extension.
    void foregroundAccessChanged();
};

} // namespace quillet

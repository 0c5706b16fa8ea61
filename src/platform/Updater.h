#pragma once

#include <QString>
#include <QUrl>
#include <chrono>

namespace quillet {

// One release offered by the update feed.
struct AppcastItem {
    QString title;
    // The build number of the release, compared with the running build.
    QString versionString;
    // The version shown to people; the build number when the feed gives none.
    QString displayVersionString;
    // The release's web page; empty when the feed gives none that a browser may open.
    QUrl infoUrl;

    friend bool operator==(const AppcastItem&, const AppcastItem&) = default;
};

// What an updater reports about its checks. Calls arrive on the main thread.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    // The address of the update feed, asked before every check.
    virtual QString feedUrlString() = 0;
    // The feed was fetched and read.
    virtual void didFinishLoadingAppcast() = 0;
    // The feed offers a release newer than the running build.
    virtual void didFindValidUpdate(const AppcastItem& item) = 0;
    // The feed offers nothing newer.
    virtual void didNotFindUpdate() = 0;
    // The check failed: the feed could not be fetched or read.
    virtual void didAbortWithError(const QString& localizedDescription) = 0;
    // The updater is about to show a found release to the user.
    virtual void willHandleShowingUpdate(const AppcastItem& item) = 0;
};

// Finds out whether a newer release exists, quietly or with its own dialogs, and checks
// by itself at an interval while automatic checks are on.
class Updater {
public:
    virtual ~Updater() = default;

    // Starts the updater; delegate must outlive it.
    virtual void start(UpdaterDelegate& delegate) = 0;
    virtual void setAutomaticallyChecksForUpdates(bool enabled) = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setUpdateCheckInterval(std::chrono::seconds interval) = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool enabled) = 0;
    // The user-agent text sent with feed requests.
    virtual void setUserAgentString(const QString& userAgent) = 0;
    // A check that shows its outcome to the user.
    virtual void checkForUpdates() = 0;
    // A check whose outcome only goes to the delegate.
    virtual void checkForUpdateInformation() = 0;
};

} // namespace quillet

#pragma once

#include "platform/AlertPresenter.h"
#include "platform/TransientNetwork.h"
#include "platform/Updater.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>

class QNetworkReply;

namespace quillet {

class AlertPresenter;
class ApplicationEnvironment;
class Scheduler;
class TimerHandle;

// Checks an appcast feed over HTTP for a release newer than the running build. Its
// dialogs tell what it found and can open the release's web page; it never downloads
// or runs anything itself.
class AppcastUpdater final : public QObject, public Updater {
    Q_OBJECT

public:
    // A feed larger than this is refused rather than read.
    static constexpr qint64 kMaximumFeedBytes = 2 * 1024 * 1024;

    AppcastUpdater(ApplicationEnvironment& environment, AlertPresenter& alerts,
                   Scheduler& scheduler, QObject* parent = nullptr);
    ~AppcastUpdater() override;

    void start(UpdaterDelegate& delegate) override;
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    bool automaticallyChecksForUpdates() const override { return m_automaticChecks; }
    void setUpdateCheckInterval(std::chrono::seconds interval) override;
    // Accepted for the interface's sake: this updater never downloads.
    void setAutomaticallyDownloadsUpdates(bool) override {}
    void setUserAgentString(const QString& userAgent) override { m_userAgent = userAgent; }
    void checkForUpdates() override;
    void checkForUpdateInformation() override;

private:
    // What a check shows: nothing, only a found release (the updater's own scheduled
    // check), or every outcome (a check the user asked for). Ordered by how much.
    enum class Presentation { None, FoundOnly, Everything };

    void check(Presentation presentation);
    void restartAutomaticChecks();
    void onReadyRead();
    void onFinished();
    void finishWithError(const QString& description);
    // Shows alert once the current work is done; choosing the first button opens link.
    void present(const Alert& alert, const QUrl& link = {});
    QString currentVersionText() const;

    ApplicationEnvironment& m_environment;
    AlertPresenter& m_alerts;
    Scheduler& m_scheduler;
    UpdaterDelegate* m_delegate = nullptr;
    bool m_automaticChecks = false;
    std::chrono::seconds m_interval{86400};
    QString m_userAgent;
    std::unique_ptr<TimerHandle> m_automaticCheckTimer;

    // The check in flight, if any; later requests join it.
    QPointer<QNetworkReply> m_reply;
    Presentation m_presentation = Presentation::None;
    QByteArray m_feed;
    bool m_feedTooLarge = false;
    // Made for each check and gone again after it, so that the network stack is in memory
    // only then. Destroyed first, taking its replies with it.
    TransientNetwork m_network;
};

} // namespace quillet

/*
 * Runs update checks against the delegate's feed URL, on demand or from a repeating scheduler
 * timer, and reports each outcome to the delegate and, by the check's presentation level, in an
 * alert. check starts at most one request, held in m_reply. onReadyRead gathers the body into
 * m_feed under a size cap, and onFinished parses it, picks the newest newer item and calls the
 * delegate. A check asked for while one runs only raises m_presentation. Until start gives a
 * delegate, checks do nothing and no timer runs.
 */
#include "platform/linux/AppcastUpdater.h"

#include "platform/ApplicationEnvironment.h"
#include "platform/EndpointUrl.h"
#include "platform/Scheduler.h"
#include "platform/linux/AppcastFeed.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace quillet {
namespace {

constexpr int kTransferTimeoutMilliseconds = 30000;
constexpr int kMaximumRedirects = 5;
// Checking the feed more often than hourly would only load the server.
constexpr std::chrono::seconds kShortestCheckInterval{3600};

} // namespace

AppcastUpdater::AppcastUpdater(ApplicationEnvironment& environment, AlertPresenter& alerts,
                               Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_alerts(alerts)
    , m_scheduler(scheduler)
{
}

AppcastUpdater::~AppcastUpdater()
{
    // No outcome may reach the delegate while the updater is half destroyed.
    if (m_reply) {
        // m_network is destroyed after this body and takes the reply with it; cutting this
        // object's connections first keeps its slots from running on members being torn down.
        m_reply->disconnect(this);
    }
}

void AppcastUpdater::start(UpdaterDelegate& delegate)
{
    m_delegate = &delegate;
    restartAutomaticChecks();
}

void AppcastUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    m_automaticChecks = enabled;
    restartAutomaticChecks();
}

void AppcastUpdater::setUpdateCheckInterval(std::chrono::seconds interval)
{
    // Clamped to at least an hour: 60 s becomes 3600 s.
    m_interval = std::max(interval, kShortestCheckInterval);
    restartAutomaticChecks();
}

void AppcastUpdater::restartAutomaticChecks()
{
    // The old handle is dropped before a new one is made, so each call leaves at most one handle.
    m_automaticCheckTimer.reset();
    if (m_delegate && m_automaticChecks) {
        m_automaticCheckTimer =
            m_scheduler.startRepeating(m_interval, [this] { check(Presentation::FoundOnly); });
    }
}

void AppcastUpdater::checkForUpdates()
{
    check(Presentation::Everything);
}

void AppcastUpdater::checkForUpdateInformation()
{
    check(Presentation::None);
}

void AppcastUpdater::check(Presentation presentation)
{
    if (!m_delegate) {
        return;
    }
    if (m_reply) {
        // The enum's order lets max keep the more visible level: a scheduled FoundOnly check
        // joined by a user's Everything check shows every outcome.
        m_presentation = std::max(m_presentation, presentation);
        return;
    }
    m_presentation = presentation;

    const QString feedText = m_delegate->feedUrlString();
    // A URL failing the endpoint rule is reported as an error without any request.
    const std::optional<QUrl> feedUrl = permittedEndpointUrl(feedText);
    if (!feedUrl) {
        finishWithError(tr("更新源地址无效: %1").arg(feedText));
        return;
    }

    QNetworkRequest request(*feedUrl);
    QString userAgent = m_userAgent;
    // A line break in a header would start a header of its own.
    for (QChar& c : userAgent) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    // Each redirect waits until redirectAllowed is emitted, so the handler below vets every hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);

    // Reset for each check so an earlier check's bytes or size flag cannot leak into this one.
    m_feed.clear();
    m_feedTooLarge = false;
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl& target) {
        // Redirects obey the same rule as the feed address itself.
        if (permittedEndpointUrl(target.toString())) {
            Q_EMIT reply->redirectAllowed();
        } else {
            // The abort ends the reply with an error that onFinished reports.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the cap aborts before any body is read; without the header,
        // onReadyRead enforces the cap as data arrives.
        if (length.isValid() && length.toLongLong() > kMaximumFeedBytes) {
            m_feedTooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &AppcastUpdater::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &AppcastUpdater::onFinished);
}

void AppcastUpdater::onReadyRead()
{
    if (!m_reply || m_feedTooLarge || !m_reply->isReadable()) {
        return;
    }
    // Only what has arrived: read(limit) would first reserve the whole limit, a few
    // megabytes the heap keeps after the feed is gone.
    const qint64 wanted =
        std::min<qint64>(m_reply->bytesAvailable(), kMaximumFeedBytes + 1 - m_feed.size());
    m_feed += m_reply->read(wanted);
    if (m_feed.size() > kMaximumFeedBytes) {
        m_feedTooLarge = true;
        m_feed.clear();
        m_reply->abort();
    }
}

void AppcastUpdater::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply) {
        return;
    }
    reply->deleteLater();
    if (!m_feedTooLarge) {
        // Drains bytes that came without a last readyRead; it must run before m_reply is cleared,
        // or onReadyRead returns early.
        onReadyRead();
    }
    m_reply = nullptr;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested before the status and the error, since an abort for size also appears as a network
    // error.
    if (m_feedTooLarge) {
        finishWithError(tr("更新源超过 %1 字节").arg(kMaximumFeedBytes));
        return;
    }
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        finishWithError(tr("更新源回答 HTTP %1").arg(status.toInt()));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        finishWithError(reply->errorString());
        return;
    }

    const auto parsed = appcast::parse(m_feed);
    m_feed.clear();
    if (const QString* error = std::get_if<QString>(&parsed)) {
        finishWithError(tr("无法读取更新源: %1").arg(*error));
        return;
    }
    // The delegate hears that the feed loaded before it hears whether it holds an update.
    m_delegate->didFinishLoadingAppcast();

    const QList<AppcastItem>& items = std::get<QList<AppcastItem>>(parsed);
    // Items are compared with the build number, not the application version.
    const QString build = QString::number(buildNumber(m_environment.mainBundle()));
    const std::optional<AppcastItem> newest = appcast::newestNewerItem(items, build);
    if (!newest) {
        m_delegate->didNotFindUpdate();
        if (m_presentation == Presentation::Everything) {
            present(Alert{AlertStyle::Informational,
                          tr("当前已是最新版本"),
                          tr("Quillet %1 是目前最新的版本。").arg(currentVersionText()),
                          {tr("好")},
                          std::nullopt});
        }
        return;
    }

    m_delegate->didFindValidUpdate(*newest);
    if (m_presentation == Presentation::None) {
        return;
    }
    m_delegate->willHandleShowingUpdate(*newest);
    Alert alert{AlertStyle::Informational,
                tr("发现新版本 Quillet %1").arg(newest->displayVersionString),
                tr("当前版本: %1").arg(currentVersionText()),
                {tr("好")},
                std::nullopt};
    // With a page to offer, the first button opens it and the second cancels; otherwise the single
    // button only closes.
    if (newest->infoUrl.isValid()) {
        alert.informativeText += u'\n' + tr("可以在下载页面获取新版本。");
        alert.buttonTitles = {tr("前往下载页"), tr("以后再说")};
        alert.cancelButton = 1;
    }
    present(alert, newest->infoUrl);
}

void AppcastUpdater::finishWithError(const QString& description)
{
    m_delegate->didAbortWithError(description);
    if (m_presentation == Presentation::Everything) {
        present(
            Alert{AlertStyle::Warning, tr("检查更新失败"), description, {tr("好")}, std::nullopt});
    }
}

void AppcastUpdater::present(const Alert& alert, const QUrl& link)
{
    // Shown from a fresh turn of the event loop: the modal dialog runs a loop of its own,
    // which must not start inside the network reply's handler.
    m_scheduler.post(this, [this, alert, link] {
        if (m_alerts.present(alert) == 0 && link.isValid()) {
            m_environment.openUrl(link);
        }
    });
}

QString AppcastUpdater::currentVersionText() const
{
    const MainBundle bundle = m_environment.mainBundle();
    return QStringLiteral("%1 (%2)").arg(applicationVersion(bundle)).arg(buildNumber(bundle));
}

} // namespace quillet

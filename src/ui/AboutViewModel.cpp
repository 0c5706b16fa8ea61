/*
 * Supplies the about window's version line and thanks text, and opens its three contact
 * destinations. The version line reads the main bundle from the environment on each call. The URL
 * builders are static, so they can be used without an instance. Each open method hands its URL to
 * the environment.
 */
#include "ui/AboutViewModel.h"

#include "platform/ApplicationEnvironment.h"

#include <QUrlQuery>

namespace quillet {

AboutViewModel::AboutViewModel(ApplicationEnvironment& environment, QObject* parent)
    : QObject(parent)
    , m_environment(environment)
{
}

QString AboutViewModel::versionLine() const
{
    // The bundle is read once, so the version and the build number come from the same value.
    const MainBundle bundle = m_environment.mainBundle();
    return tr("版本 ") + applicationVersion(bundle) + QStringLiteral(" (") +
           QString::number(buildNumber(bundle)) + QStringLiteral(")");
}

QString AboutViewModel::thanks() const
{
    return tr("感谢每一位用 Quillet 记录时间的朋友。你的每一条反馈，都让这条小鱼游得更好。");
}

QUrl AboutViewModel::supportMailUrl()
{
    QUrl url(QStringLiteral("mailto:support@quillet.example"));
    // The subject is added as a query item so that QUrlQuery encodes its text. setQuery then
    // replaces the mailto address's query.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Quillet App 用户支持"));
    url.setQuery(query);
    return url;
}

QUrl AboutViewModel::featureSuggestionUrl()
{
    return QUrl(QStringLiteral("https://quillet.example/feedback"));
}

QUrl AboutViewModel::homePageUrl()
{
    return QUrl(QStringLiteral("https://quillet.example/"));
}

void AboutViewModel::openSupportMail()
{
    // Opening goes through the environment rather than the desktop directly, like the other two
    // open methods.
    m_environment.openUrl(supportMailUrl());
}

void AboutViewModel::openFeatureSuggestions()
{
    m_environment.openUrl(featureSuggestionUrl());
}

void AboutViewModel::openHomePage()
{
    m_environment.openUrl(homePageUrl());
}

} // namespace quillet

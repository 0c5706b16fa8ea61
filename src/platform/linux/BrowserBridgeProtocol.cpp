#include "platform/linux/BrowserBridgeProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace quillet {
namespace {

// A tab or window index: a whole JSON number from 1 up to what a double holds exactly.
std::optional<qint64> readIndex(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    constexpr double kLargestExact = 9007199254740992.0;
    if (!(number >= 1 && number <= kLargestExact) || std::floor(number) != number) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

std::optional<BrowserTab> readTab(const QJsonObject& object)
{
    const QJsonValue url = object.value(QLatin1String("url"));
    const QJsonValue title = object.value(QLatin1String("title"));
    const auto windowIndex = readIndex(object.value(QLatin1String("windowIndex")));
    const auto tabIndex = readIndex(object.value(QLatin1String("tabIndex")));
    if (!url.isString() || url.toString().isEmpty() || !title.isString() || !windowIndex ||
        !tabIndex) {
        return std::nullopt;
    }
    return BrowserTab{url.toString(), title.toString(), *windowIndex, *tabIndex};
}

} // namespace

std::optional<BrowserTabMessage> parseBrowserTabMessage(QByteArrayView json)
{
    if (json.size() > kMaximumBrowserMessageSize) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue browser = object.value(QLatin1String("browser"));
    const auto family = browserFamilyForKey(browser.toString());
    if (!browser.isString() || !family) {
        return std::nullopt;
    }
    BrowserTabMessage message{*family, std::nullopt};
    const QJsonValue tab = object.value(QLatin1String("tab"));
    if (tab.isNull()) {
        return message;
    }
    if (!tab.isObject()) {
        return std::nullopt;
    }
    message.tab = readTab(tab.toObject());
    if (!message.tab) {
        return std::nullopt;
    }
    return message;
}

QByteArray serializeBrowserTabMessage(const BrowserTabMessage& message)
{
    QJsonObject object{{QLatin1String("browser"), browserFamilyKey(message.family)}};
    if (message.tab) {
        object.insert(QLatin1String("tab"),
                      QJsonObject{{QLatin1String("url"), message.tab->url},
                                  {QLatin1String("title"), message.tab->title},
                                  {QLatin1String("windowIndex"), message.tab->windowIndex},
                                  {QLatin1String("tabIndex"), message.tab->tabIndex}});
    } else {
        object.insert(QLatin1String("tab"), QJsonValue::Null);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString browserBridgeSocketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return {};
    }
    return runtime + QStringLiteral("/quillet/browser-bridge.sock");
}

} // namespace quillet

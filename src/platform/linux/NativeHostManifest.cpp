/*
 * Builds the JSON manifest that lets a browser start the native host, and writes it for one user.
 * The constructor keeps the host path and the user's folders, and forCurrentUser fills the folders
 * from Qt's standard locations. install asks content for the JSON, then asks folders where to put
 * it, and writes one copy per folder. content and fileName are static and need no instance.
 */
#include "platform/linux/NativeHostManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace quillet {

NativeHostManifest::NativeHostManifest(QString hostPath, QString configHome, QString home)
    : m_hostPath(std::move(hostPath))
    , m_configHome(std::move(configHome))
    , m_home(std::move(home))
{
}

NativeHostManifest NativeHostManifest::forCurrentUser(QString hostPath)
{
    return NativeHostManifest(
        std::move(hostPath),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::homePath());
}

QString NativeHostManifest::fileName()
{
    return QLatin1String(kNativeHostName) + QStringLiteral(".json");
}

// The Chrome family answers two folders, Google Chrome's and Chromium's, and gets a copy in each.
QStringList NativeHostManifest::folders(BrowserBridgeFamily family) const
{
    // Without a known folder the paths would start at the root.
    if (m_configHome.isEmpty() || m_home.isEmpty()) {
        return {};
    }
    switch (family) {
    case BrowserBridgeFamily::Chrome:
        return {m_configHome + QStringLiteral("/google-chrome/NativeMessagingHosts"),
                m_configHome + QStringLiteral("/chromium/NativeMessagingHosts")};
    case BrowserBridgeFamily::Edge:
        return {m_configHome + QStringLiteral("/microsoft-edge/NativeMessagingHosts")};
    case BrowserBridgeFamily::Firefox:
        return {m_home + QStringLiteral("/.mozilla/native-messaging-hosts")};
    }
    // Reached only for a value outside the enum; install then reports that no folder is known.
    return {};
}

std::optional<QByteArray> NativeHostManifest::content(BrowserBridgeFamily family,
                                                      const QString& hostPath)
{
    // A relative host path is refused, so install reports the path instead of writing a manifest.
    if (!QFileInfo(hostPath).isAbsolute()) {
        return std::nullopt;
    }
    QJsonObject manifest{{QStringLiteral("name"), QLatin1String(kNativeHostName)},
                         {QStringLiteral("description"),
                          QStringLiteral("Tells Quillet the active tab of this browser")},
                         {QStringLiteral("path"), hostPath},
                         {QStringLiteral("type"), QStringLiteral("stdio")}};
    // Firefox admits its extension by ID, while Chromium browsers admit it by an origin URL built
    // from the ID, with a trailing slash.
    if (family == BrowserBridgeFamily::Firefox) {
        manifest.insert(QStringLiteral("allowed_extensions"),
                        QJsonArray{QLatin1String(kFirefoxExtensionId)});
    } else {
        manifest.insert(
            QStringLiteral("allowed_origins"),
            QJsonArray{
                QStringLiteral("chrome-extension://%1/").arg(QLatin1String(kChromiumExtensionId))});
    }
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

std::optional<QString> NativeHostManifest::install(BrowserBridgeFamily family) const
{
    const auto manifest = content(family, m_hostPath);
    if (!manifest) {
        return QStringLiteral("the native host path is not absolute: ") + m_hostPath;
    }
    const QStringList targets = folders(family);
    if (targets.isEmpty()) {
        return QStringLiteral("no configuration folder is known");
    }
    // Writing stops at the first failing folder, and earlier folders keep their new files. For
    // example, if the Chromium folder fails, Google Chrome's manifest is still installed.
    for (const QString& folder : targets) {
        QSaveFile file(folder + u'/' + fileName());
        // mkpath creates any missing parents. QSaveFile replaces the target only on commit, so a
        // failed or short write leaves any earlier manifest in place.
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
            file.write(*manifest) != manifest->size() || !file.commit()) {
            return QStringLiteral("cannot write ") + file.fileName() + QStringLiteral(": ") +
                   file.errorString();
        }
    }
    // nullopt means every folder was written.
    return std::nullopt;
}

} // namespace quillet

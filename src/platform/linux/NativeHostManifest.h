#pragma once

#include "platform/linux/BrowserBridgeFamily.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

// The name under which browsers find the native host, and the extension that may start it.
inline constexpr const char* kNativeHostName = "app.quillet.browser_bridge";
// Chromium derives an unpacked extension's ID from the public key in its manifest.
inline constexpr const char* kChromiumExtensionId = "bbaaliacegjolmalipanmimnidpgiiph";
inline constexpr const char* kFirefoxExtensionId = "browser-bridge@quillet.app";

// The file that tells a browser where the native host lives and which extension may start
// it, registered for one user.
class NativeHostManifest {
public:
    // hostPath: the absolute path of quillet-browser-host; configHome and home: the user's
    // configuration folder ($XDG_CONFIG_HOME) and home folder.
    NativeHostManifest(QString hostPath, QString configHome, QString home);
    static NativeHostManifest forCurrentUser(QString hostPath);

    // Where the family's browsers look for the user's hosts: the NativeMessagingHosts
    // folders of Google Chrome and Chromium, of Microsoft Edge, or ~/.mozilla's.
    QStringList folders(BrowserBridgeFamily family) const;
    // Writes the manifest into every folder of the family; answers the error, if any.
    std::optional<QString> install(BrowserBridgeFamily family) const;

    // The manifest's JSON for a Chromium-family browser or for Firefox; nothing when the
    // host path is not absolute.
    static std::optional<QByteArray> content(BrowserBridgeFamily family, const QString& hostPath);
    static QString fileName();

private:
    QString m_hostPath;
    QString m_configHome;
    QString m_home;
};

} // namespace quillet

/*
 * Checks that NativeHostManifest admits exactly the browser extensions defined by the manifest
 * templates in the source tree. The Chromium id is derived from the template's public key and must
 * equal kChromiumExtensionId, and the Firefox id read from its template must equal
 * kFirefoxExtensionId. Both ids must then appear in the generated host manifests. A second test
 * covers which host paths content accepts, and what folders and install do with empty home
 * arguments.
 */
#include "platform/linux/NativeHostManifest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace quillet {
namespace {

QJsonObject readJson(const QString& relativePath)
{
    // With QUILLET_SOURCE_DIR unset, the path starts at the filesystem root and the open fails.
    QFile file(qEnvironmentVariable("QUILLET_SOURCE_DIR") + u'/' + relativePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath.toStdString();
    // The version placeholder is the only thing CMake fills in.
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(NativeHostManifestTest, TheHostAdmitsExactlyTheExtensionTheManifestsDefine)
{
    // Chromium names an unpacked extension by the first 128 bits of the SHA-256 of its
    // public key, written with the letters a to p.
    const QJsonObject chromium =
        readJson(QStringLiteral("browser-extension/manifest.chromium.json.in"));
    const QByteArray key =
        QByteArray::fromBase64(chromium.value(QStringLiteral("key")).toString().toLatin1());
    ASSERT_FALSE(key.isEmpty());
    QByteArray id;
    // Each of the first 32 hex digits, which make up 16 bytes of the hash, becomes a letter: 0
    // gives a and f gives p, so the digits 3e give de.
    for (char digit : QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)) {
        id.append(static_cast<char>('a' + QByteArray(1, digit).toInt(nullptr, 16)));
    }
    EXPECT_EQ(id, QByteArray(kChromiumExtensionId));

    const QJsonObject firefox =
        readJson(QStringLiteral("browser-extension/manifest.firefox.json.in"));
    EXPECT_EQ(firefox.value(QStringLiteral("browser_specific_settings"))
                  .toObject()
                  .value(QStringLiteral("gecko"))
                  .toObject()
                  .value(QStringLiteral("id"))
                  .toString(),
              QLatin1String(kFirefoxExtensionId));

    const auto forChromium = NativeHostManifest::content(
        BrowserBridgeFamily::Edge, QStringLiteral("/usr/bin/quillet-browser-host"));
    ASSERT_TRUE(forChromium);
    // The Edge family gets a Chromium-style manifest whose allowed_origins holds only the derived
    // id as a chrome-extension origin.
    EXPECT_EQ(
        QJsonDocument::fromJson(*forChromium).object().value(QStringLiteral("allowed_origins")),
        QJsonArray{QStringLiteral("chrome-extension://%1/").arg(QLatin1String(id))});
    const auto forFirefox = NativeHostManifest::content(
        BrowserBridgeFamily::Firefox, QStringLiteral("/usr/bin/quillet-browser-host"));
    ASSERT_TRUE(forFirefox);
    // Firefox's manifest lists the extension id under allowed_extensions instead.
    EXPECT_EQ(
        QJsonDocument::fromJson(*forFirefox).object().value(QStringLiteral("allowed_extensions")),
        QJsonArray{QLatin1String(kFirefoxExtensionId)});
}

TEST(NativeHostManifestTest, OnlyAnAbsoluteHostPathAndKnownFoldersAreWritten)
{
    // A relative path or an empty path yields no content.
    EXPECT_FALSE(NativeHostManifest::content(BrowserBridgeFamily::Chrome,
                                             QStringLiteral("quillet-browser-host")));
    EXPECT_FALSE(NativeHostManifest::content(BrowserBridgeFamily::Chrome, QString()));
    const auto quoted = NativeHostManifest::content(BrowserBridgeFamily::Chrome,
                                                    QStringLiteral("/opt/a \"b\"\n/host"));
    ASSERT_TRUE(quoted);
    // Quotes and a newline in the path survive JSON escaping and parse back exactly.
    EXPECT_EQ(QJsonDocument::fromJson(*quoted).object().value(QStringLiteral("path")).toString(),
              QStringLiteral("/opt/a \"b\"\n/host"));

    // With empty second and third arguments, Chrome gets no folders, yet install for Firefox still
    // returns a value.
    const NativeHostManifest withoutHome(QStringLiteral("/usr/bin/quillet-browser-host"), QString(),
                                         QString());
    EXPECT_TRUE(withoutHome.folders(BrowserBridgeFamily::Chrome).isEmpty());
    EXPECT_TRUE(withoutHome.install(BrowserBridgeFamily::Firefox).has_value());
}

} // namespace
} // namespace quillet

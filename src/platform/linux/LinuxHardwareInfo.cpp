/*
 * Answers HardwareInfo for Linux from files. The identifier is an HMAC-SHA256 of the first valid
 * machine ID under a fixed application key, shaped into UUID text. The model is the DMI product
 * name, or uname's machine field. The system text comes from QSysInfo. The constructor with paths
 * lets other files stand in for the system's.
 */
#include "platform/linux/LinuxHardwareInfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>

#include <sys/utsname.h>

namespace quillet {
namespace {

// Fixed key of this application: the same machine always gives the same identifier,
// and other applications hashing the same machine ID get other ones.
constexpr char kApplicationKey[] = "b0a3d6c2-5f6e-4c41-9d1e-7a2f8e9c4b15";

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Reads at most 4096 bytes and trims whitespace, so machine-id's trailing newline does not
    // count. An unreadable file gives empty bytes.
    return file.read(4096).trimmed();
}

bool isMachineId(const QByteArray& text)
{
    // Exactly 32 hex digits in either case. Anything else, empty included, sends platformUuid on
    // to the next path.
    if (text.size() != 32) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

LinuxHardwareInfo::LinuxHardwareInfo(QStringList machineIdPaths, QString productNamePath)
    : m_machineIdPaths(std::move(machineIdPaths))
    , m_productNamePath(std::move(productNamePath))
{
}

QString LinuxHardwareInfo::applicationSpecificId(const QByteArray& machineId)
{
    QByteArray digest = QMessageAuthenticationCode::hash(
        machineId.toLower(), QByteArray(kApplicationKey), QCryptographicHash::Sha256);
    digest.truncate(16);
    // Marked as a version 4, variant 1 UUID, as systemd does for application-specific IDs.
    digest[6] = static_cast<char>((digest[6] & 0x0F) | 0x40);
    digest[8] = static_cast<char>((digest[8] & 0x3F) | 0x80);
    // 36 characters in 8-4-4-4-12 groups of upper-case hex, without braces.
    return QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QString> LinuxHardwareInfo::platformUuid() const
{
    // Paths are tried in order, and the first with a valid ID wins. When none has one, nothing is
    // returned.
    for (const QString& path : m_machineIdPaths) {
        const QByteArray machineId = readSmallFile(path);
        if (isMachineId(machineId)) {
            return applicationSpecificId(machineId);
        }
    }
    return std::nullopt;
}

QByteArray LinuxHardwareInfo::modelName() const
{
    const QByteArray product = readSmallFile(m_productNamePath);
    if (!product.isEmpty()) {
        return product;
    }
    // Reached when the DMI file is missing or empty. uname's machine field names the hardware
    // architecture, and a failing uname gives empty bytes.
    utsname names{};
    if (uname(&names) != 0) {
        return {};
    }
    return QByteArray(names.machine);
}

QString LinuxHardwareInfo::operatingSystemVersion() const
{
    return QStringLiteral("%1 (Linux %2)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

} // namespace quillet

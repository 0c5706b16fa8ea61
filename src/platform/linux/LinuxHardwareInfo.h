#pragma once

#include "platform/HardwareInfo.h"

#include <QStringList>

namespace quillet {

// Identity, model and system text of a Linux machine. The identity is derived from
// /etc/machine-id by an HMAC with an application key, because machine-id(5) asks that
// the raw ID never leave the machine.
class LinuxHardwareInfo final : public HardwareInfo {
public:
    LinuxHardwareInfo() = default;
    // Reads from other files than the system's; tests use it.
    LinuxHardwareInfo(QStringList machineIdPaths, QString productNamePath);

    std::optional<QString> platformUuid() const override;
    QByteArray modelName() const override;
    QString operatingSystemVersion() const override;

    // The upper-case UUID text derived from a machine ID.
    static QString applicationSpecificId(const QByteArray& machineId);

private:
    QStringList m_machineIdPaths{QStringLiteral("/etc/machine-id"),
                                 QStringLiteral("/var/lib/dbus/machine-id")};
    QString m_productNamePath{QStringLiteral("/sys/class/dmi/id/product_name")};
};

} // namespace quillet

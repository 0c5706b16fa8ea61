#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillet {

// What the machine says about itself.
class HardwareInfo {
public:
    virtual ~HardwareInfo() = default;

    // A stable identifier of this machine, as an upper-case UUID text, or nothing.
    virtual std::optional<QString> platformUuid() const = 0;
    // The hardware model name as the system gives it (raw bytes, possibly not UTF-8).
    virtual QByteArray modelName() const = 0;
    // A human-readable operating system version text.
    virtual QString operatingSystemVersion() const = 0;
};

} // namespace quillet

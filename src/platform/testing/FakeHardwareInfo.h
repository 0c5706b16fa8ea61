/*
 * Gives each answer from a public field that a test can overwrite. Setting uuid to nothing makes
 * platformUuid() report none.
 */
#pragma once

#include "platform/HardwareInfo.h"

namespace quillet {

// Fixed answers that a test sets.
class FakeHardwareInfo final : public HardwareInfo {
public:
    std::optional<QString> uuid = QStringLiteral("6D1F3A2B-9C4E-4F7A-8B21-3E5D7C9A1F00");
    QByteArray model = QByteArrayLiteral("TestBook1,1");
    QString osVersion = QStringLiteral("Test OS 1.0");

    std::optional<QString> platformUuid() const override { return uuid; }
    QByteArray modelName() const override { return model; }
    QString operatingSystemVersion() const override { return osVersion; }
};

} // namespace quillet

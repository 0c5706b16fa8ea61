#pragma once

#include "platform/LoginItemService.h"

namespace quillet {

// Login item as an XDG autostart entry: $XDG_CONFIG_HOME/autostart/<desktop entry id>.desktop,
// which desktop sessions start at login.
class XdgAutostartLoginItemService final : public LoginItemService {
public:
    // executablePath: the absolute path of the program to start.
    XdgAutostartLoginItemService(QString desktopEntryId, QString executablePath);

    LoginItemResult registerMainApp() override;
    LoginItemResult unregisterMainApp() override;

    // Where the entry lives for the current environment; empty when no configuration
    // folder is known.
    QString entryPath() const;
    // The content of the entry, or nothing when the path cannot be written into one.
    static std::optional<QByteArray> entryContent(const QString& executablePath);

private:
    QString m_desktopEntryId;
    QString m_executablePath;
};

} // namespace quillet

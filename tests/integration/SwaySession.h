#pragma once

#include "HeadlessSession.h"

namespace quillet::testing {

// sway on wlroots' headless back end with the pixman renderer. sway refuses to run as
// root, so under root it runs as nobody (setpriv).
class SwaySession final : public HeadlessSession {
public:
    bool focus(const QString& appId, QString* error) override;

protected:
    bool startCompositor(QString* error) override;
    int compositorUser() const override;

private:
    QString ipcSocket() const;
};

} // namespace quillet::testing

#pragma once

#include "HeadlessSession.h"

namespace quillet::testing {

// kwin_wayland on its virtual back end with the QPainter compositor. The packaged binary
// carries a file capability that a sandbox may refuse to execute, so the session runs a
// copy without it, whose name still ends in kwin_wayland.
class KWinSession final : public HeadlessSession {
public:
    bool focus(const QString& appId, QString* error) override;

protected:
    bool startCompositor(QString* error) override;

private:
    int m_scripts = 0;
};

} // namespace quillet::testing

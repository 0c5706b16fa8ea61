#pragma once

#include "HeadlessSession.h"

namespace quillet::testing {

// gnome-shell headless on a virtual monitor, with a private system bus as well and a
// private HOME where Quillet's extension is installed (by its own install script) and
// enabled before the shell starts, next to the test's focus helper extension.
class GnomeShellSession final : public HeadlessSession {
public:
    // enableExtension false: Quillet's extension is installed but left disabled.
    explicit GnomeShellSession(bool enableExtension = true)
        : m_enableExtension(enableExtension)
    {
    }

    bool focus(const QString& appId, QString* error) override;
    // Enables Quillet's extension in the running shell, as the user does once.
    bool enableExtension(QString* error) const;

protected:
    bool startCompositor(QString* error) override;
    int startTimeoutMs() const override { return 60000; }

private:
    bool installExtensions(const QProcessEnvironment& environment, QString* error);

    bool m_enableExtension;
};

} // namespace quillet::testing

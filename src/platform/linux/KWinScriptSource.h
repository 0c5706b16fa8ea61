#pragma once

#include "platform/linux/ShellWindowSource.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <memory>

namespace quillet {

// KWin's windows (Plasma 5.27 and 6), reported by a KWin script that Quillet loads at each
// start over D-Bus (a stale copy from an earlier run is unloaded first). The script calls
// back on an object Quillet owns; calls from anyone but KWin are ignored.
class KWinScriptSource final : public ShellWindowSource, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.quillet.Quillet.WindowEvents")

public:
    static constexpr const char* kPluginName = "quillet-foreground";

    // Nothing, and why in error, when KWin is not on the bus or the object cannot be
    // registered. scriptFolder: where the script is written for KWin to read.
    static std::unique_ptr<KWinScriptSource> connect(QDBusConnection bus, Scheduler& scheduler,
                                                     const QString& scriptFolder, QString* error);
    ~KWinScriptSource() override;

public Q_SLOTS:
    Q_SCRIPTABLE void WindowOpened(const QString& json);
    Q_SCRIPTABLE void WindowClosed(const QString& id);
    Q_SCRIPTABLE void WindowActivated(const QString& json);

private:
    KWinScriptSource(QDBusConnection bus, Scheduler& scheduler, QString kwin);
    bool fromKWin() const;
    void loadScript(const QString& path);

    QDBusConnection m_bus;
    // KWin's unique name on the bus: the only peer whose reports count.
    QString m_kwin;
};

} // namespace quillet

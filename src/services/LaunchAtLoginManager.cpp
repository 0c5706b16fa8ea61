/*
 * Keeps the launch-at-login choice. The wanted state is written to the preferences store first and
 * then passed to the login-item service, whose failure is only logged. A first-run flag in the
 * store decides whether the default of on is applied once or the stored choice is read back.
 */
#include "services/LaunchAtLoginManager.h"

#include "platform/Log.h"
#include "platform/LoginItemService.h"
#include "platform/PreferencesStore.h"
#include "storage/StoreKeys.h"

namespace quillet {

LaunchAtLoginManager::LaunchAtLoginManager(PreferencesStore& store, LoginItemService& loginItems)
    : m_store(store)
    , m_loginItems(loginItems)
{
}

QString LaunchAtLoginManager::userDefaultsKey() const
{
    return keys::kLaunchAtLogin;
}

void LaunchAtLoginManager::setLaunchAtLogin(bool enabled)
{
    // Written before the platform call, so the stored choice holds the request even when
    // registration fails.
    m_store.setBool(userDefaultsKey(), enabled);
    applyLaunchAtLogin(enabled);
    logLine(QStringLiteral("🚀 设置自动启动: ") +
            (enabled ? QStringLiteral("开启") : QStringLiteral("关闭")));
}

void LaunchAtLoginManager::applyLaunchAtLogin(bool enabled)
{
    const LoginItemResult result =
        enabled ? m_loginItems.registerMainApp() : m_loginItems.unregisterMainApp();
    if (!result.succeeded()) {
        logLine(QStringLiteral("❌ 现代API设置自动启动失败: ") + *result.errorDescription);
        return;
    }
    logLine(enabled ? QStringLiteral("✅ 使用现代API注册自动启动成功")
                    : QStringLiteral("✅ 使用现代API取消自动启动成功"));
}

bool LaunchAtLoginManager::applyFirstRunDefault()
{
    if (m_store.boolForKey(keys::kHasSetAutoStartBefore)) {
        return m_store.boolForKey(userDefaultsKey());
    }
    // The flag is stored only after setLaunchAtLogin returns. A run that stops in between applies
    // the default again on the next start.
    setLaunchAtLogin(true);
    m_store.setBool(keys::kHasSetAutoStartBefore, true);
    return true;
}

} // namespace quillet

/*
 * Turns the environment's foreground-access state into the hint's visibility, text and command.
 * Each getter reads the state afresh, and changed is emitted whenever the environment reports
 * foregroundAccessChanged.
 */
#include "ui/ForegroundAccessHint.h"

#include "platform/ApplicationEnvironment.h"

namespace quillet {

ForegroundAccessHint::ForegroundAccessHint(const ApplicationEnvironment& environment,
                                           QObject* parent)
    : QObject(parent)
    , m_environment(environment)
{
    // One signal serves all three properties, since each of them reads the state again.
    connect(&m_environment, &ApplicationEnvironment::foregroundAccessChanged, this,
            &ForegroundAccessHint::changed);
}

bool ForegroundAccessHint::isShown() const
{
    return m_environment.foregroundAccess().state != ForegroundAccess::State::Available;
}

QString ForegroundAccessHint::text() const
{
    const ForegroundAccess access = m_environment.foregroundAccess();
    switch (access.state) {
    case ForegroundAccess::State::Available:
        return {};
    case ForegroundAccess::State::ExtensionDisabled:
        return tr("需要启用 GNOME 扩展才能识别前台应用，请在终端运行：");
    case ForegroundAccess::State::ExtensionNotInstalled:
        // Without a command, the user is only told to install the extension and log in again.
        return access.command.isEmpty()
                   ? tr("需要安装 GNOME 扩展才能识别前台应用，安装后请重新登录")
                   : tr("需要安装 GNOME 扩展才能识别前台应用，请在终端运行下面的命令，"
                        "然后重新登录：");
    case ForegroundAccess::State::ExtensionFailed:
        return tr("GNOME 扩展出错，暂时无法识别前台应用");
    }
    // Reached only for a state value outside the listed cases.
    return {};
}

QString ForegroundAccessHint::command() const
{
    return m_environment.foregroundAccess().command;
}

} // namespace quillet

#pragma once

#include "platform/Updater.h"

#include <optional>

namespace quillet {

// An updater that records what it was told; a test plays its outcomes through delegate().
class FakeUpdater final : public Updater {
public:
    void start(UpdaterDelegate& delegate) override { m_delegate = &delegate; }
    void setAutomaticallyChecksForUpdates(bool enabled) override { automaticChecks = enabled; }
    bool automaticallyChecksForUpdates() const override { return automaticChecks; }
    void setUpdateCheckInterval(std::chrono::seconds interval) override
    {
        checkInterval = interval;
    }
    void setAutomaticallyDownloadsUpdates(bool enabled) override { automaticDownloads = enabled; }
    void setUserAgentString(const QString& text) override { userAgent = text; }
    void checkForUpdates() override { ++interactiveChecks; }
    void checkForUpdateInformation() override { ++silentChecks; }

    // The delegate given to start(), or nothing before.
    UpdaterDelegate* delegate() const { return m_delegate; }

    bool automaticChecks = false;
    std::optional<std::chrono::seconds> checkInterval;
    std::optional<bool> automaticDownloads;
    QString userAgent;
    int interactiveChecks = 0;
    int silentChecks = 0;

private:
    UpdaterDelegate* m_delegate = nullptr;
};

} // namespace quillet

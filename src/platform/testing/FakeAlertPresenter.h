#pragma once

#include "platform/AlertPresenter.h"

#include <QList>

#include <functional>

namespace quillet {

// Records the alerts it is asked to show and answers the button a test chose.
class FakeAlertPresenter final : public AlertPresenter {
public:
    int present(const Alert& alert) override
    {
        presented.append(alert);
        if (whileShown) {
            whileShown();
        }
        return answer;
    }

    // The index answered for every alert.
    int answer = 0;
    // Runs while an alert is up, as the timers and queued tasks do in a modal alert's
    // own event loop.
    std::function<void()> whileShown;
    QList<Alert> presented;
};

} // namespace quillet

#pragma once

#include "platform/AlertPresenter.h"

#include <QList>

namespace quillet {

// Records the alerts it is asked to show and answers the button a test chose.
class FakeAlertPresenter final : public AlertPresenter {
public:
    int present(const Alert& alert) override
    {
        presented.append(alert);
        return answer;
    }

    // The index answered for every alert.
    int answer = 0;
    QList<Alert> presented;
};

} // namespace quillet

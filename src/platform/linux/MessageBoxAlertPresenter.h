#pragma once

#include "platform/AlertPresenter.h"

namespace quillet {

// Alerts as modal message boxes.
class MessageBoxAlertPresenter final : public AlertPresenter {
public:
    int present(const Alert& alert) override;
};

} // namespace quillet

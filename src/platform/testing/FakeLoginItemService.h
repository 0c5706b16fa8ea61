#pragma once

#include "platform/LoginItemService.h"

#include <QList>

namespace quillet {

// Records register (true) and unregister (false) requests and answers what a test set.
class FakeLoginItemService final : public LoginItemService {
public:
    LoginItemResult registerMainApp() override
    {
        requests.append(true);
        return answer;
    }
    LoginItemResult unregisterMainApp() override
    {
        requests.append(false);
        return answer;
    }

    LoginItemResult answer = LoginItemResult::success();
    QList<bool> requests;
};

} // namespace quillet

#pragma once

#include <QString>
#include <optional>

namespace quillet {

// Whether a request to the login-item service succeeded, and why not when it failed.
struct LoginItemResult {
    std::optional<QString> errorDescription;

    bool succeeded() const { return !errorDescription.has_value(); }
    static LoginItemResult success() { return {}; }
    static LoginItemResult failure(QString description) { return {std::move(description)}; }
};

// Starts the program itself when the user logs in.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    // Registers the program to start at login.
    virtual LoginItemResult registerMainApp() = 0;
    // Removes that registration; removing a registration that does not exist fails.
    virtual LoginItemResult unregisterMainApp() = 0;
};

} // namespace quillet

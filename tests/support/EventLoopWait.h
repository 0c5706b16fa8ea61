#pragma once

#include <chrono>
#include <functional>

namespace quillet::testing {

// Runs the event loop until condition holds or timeout passes, for tests that wait on
// real servers or processes. Answers whether the condition held.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace quillet::testing

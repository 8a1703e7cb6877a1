#pragma once
// Waiting in a test for what another program does in its own time. Portable.

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Whether `condition` holds within `within`, looked at again after each `step` (a
// test whose own windows must answer meanwhile pumps their messages there).
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds within,
                      const std::function<void()>& step) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    step();
  }
  return true;
}

// The same, looked at every `every`.
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds within,
                      std::chrono::milliseconds every = std::chrono::milliseconds(50)) {
  return pollUntil(condition, within, [every] { std::this_thread::sleep_for(every); });
}

}  // namespace testsupport

// Waiting in a test for something another process or thread brings about:
// the condition is asked again and again until it holds or the deadline
// passes, so a loaded machine only makes the wait longer, never wrong.
#pragma once

#include <chrono>
#include <thread>

namespace tess::support {

// How often WaitFor asks again: short against any wait a test makes.
inline constexpr std::chrono::microseconds kPollInterval{2000};

// True as soon as holds() is true; false when it is still false at the deadline.
template <typename Condition>
bool WaitFor(Condition&& holds, std::chrono::steady_clock::duration deadline,
             std::chrono::steady_clock::duration interval = kPollInterval) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(interval);
  }
  return true;
}

}  // namespace tess::support

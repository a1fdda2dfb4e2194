#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Asks `condition` again and again (real time) until it holds or `seconds` have passed;
// answers whether it held. Other programs do the work meanwhile.
inline bool eventually(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace e2e

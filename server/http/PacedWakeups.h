#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

struct MHD_Connection;

namespace school {

// Wakes the connections whose paced bodies wait for their next part, each at its time: one
// thread for a server's every stream, so that a stream between parts holds none of its threads.
class PacedWakeups {
 public:
  using Clock = std::chrono::steady_clock;

  PacedWakeups() = default;
  ~PacedWakeups();
  PacedWakeups(const PacedWakeups&) = delete;
  PacedWakeups& operator=(const PacedWakeups&) = delete;

  // On the connection's own thread, from its body's reader: suspends the connection until `due`.
  // False once stopped: the body is to end instead.
  bool sleep(MHD_Connection* connection, Clock::time_point due);
  // Wakes every sleeping connection and lets none sleep again; before the library stops.
  void stop();

 private:
  void wakeDue(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::multimap<Clock::time_point, MHD_Connection*> sleeping_;
  bool stopped_ = false;
  std::jthread thread_;  // started by the first sleep
};

}  // namespace school

#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "server/http/Descriptor.h"

namespace school {

// The gate's connections to one worker server's Unix socket, kept open between requests. Each
// open connection holds one of the server's worker threads while it is open, so no more are
// opened than it has workers; an idle one is closed well before the worker would close it, so a
// request never meets a connection the worker is just closing.
class BackendPool {
 public:
  using Clock = std::chrono::steady_clock;

  BackendPool(std::filesystem::path socket, std::size_t capacity, Clock::duration idleLimit);

  // An open connection: an idle one, else a new one while there is room. Nothing when all are
  // busy; `connectFailed` is set when there was room but the worker server could not be reached.
  std::optional<Descriptor> take(bool& connectFailed);
  // A connection back after a whole answer, ready for another request.
  void giveBack(Descriptor connection);
  // A connection that is closed instead of given back.
  void forget();

  // Closes idle connections past their time; answers when the next one will be.
  std::optional<Clock::time_point> closeExpired(Clock::time_point now);
  void closeIdle();
  bool hasRoom() const { return !idle_.empty() || open_ < capacity_; }

 private:
  struct Idle {
    Descriptor connection;
    Clock::time_point since;
  };

  std::filesystem::path socket_;
  std::size_t capacity_;
  Clock::duration idleLimit_;
  std::size_t open_ = 0;
  std::deque<Idle> idle_;  // the most recently used last
};

}  // namespace school

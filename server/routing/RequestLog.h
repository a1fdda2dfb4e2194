#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace school {

// One line per request: method, path (never the query or the body), the state answered and
// the time taken. Nothing secret reaches it: tokens, passwords and signs travel in bodies.
class RequestLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  explicit RequestLog(Sink sink);

  void record(std::string_view method, std::string_view path, int state,
              std::chrono::steady_clock::time_point started) const;

 private:
  Sink sink_;
};

}  // namespace school

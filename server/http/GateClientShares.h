#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace school {

// What each client address holds of the gate, counted across all of the gate's threads: its open
// connections and the request bodies held for it while they arrive.
class GateClientShares {
 public:
  // Counts a new connection unless the address already holds `limit`.
  bool admitConnection(const std::string& address, std::size_t limit);
  void dropConnection(const std::string& address);

  // Counts a body about to be held unless the address's held bodies would pass `limit`.
  bool holdBody(const std::string& address, std::uint64_t bytes, std::uint64_t limit);
  void releaseBody(const std::string& address, std::uint64_t bytes);

 private:
  struct Share {
    std::size_t connections = 0;
    std::uint64_t bodyBytes = 0;
  };

  std::mutex mutex_;
  std::map<std::string, Share> shares_;
};

}  // namespace school

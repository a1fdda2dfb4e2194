#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace school {

// Keeps at most a few polls waiting for one session: a newer poll supersedes the oldest, which
// then answers at once with what it has. A device that reconnects keeps its newest poll; a client
// that opens polls by the dozen holds no more than its share.
class RelayPollSlots {
 public:
  explicit RelayPollSlots(std::size_t perSession);

  // One waiting poll's place, given up when it answers.
  class Slot {
   public:
    Slot(RelayPollSlots& slots, std::string session);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Whether a newer poll of the same session has taken this one's place.
    bool superseded() const { return slots_.superseded(ticket_); }
    // Whether taking the place ended an older poll (which must be woken to answer).
    bool supersededAnother() const { return supersededAnother_; }

   private:
    RelayPollSlots& slots_;
    std::string session_;
    std::uint64_t ticket_ = 0;
    bool supersededAnother_ = false;
  };

 private:
  std::uint64_t enter(const std::string& session, bool& supersededAnother);
  bool superseded(std::uint64_t ticket) const;
  void leave(const std::string& session, std::uint64_t ticket);

  std::size_t perSession_;
  mutable std::mutex mutex_;
  std::uint64_t nextTicket_ = 1;
  std::map<std::string, std::deque<std::uint64_t>> waiting_;
  std::set<std::uint64_t> superseded_;
};

}  // namespace school

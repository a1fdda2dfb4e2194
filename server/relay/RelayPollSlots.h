#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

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
    // `session` outlives the slot (it is its poll's own token): a held poll keeps one copy of it.
    Slot(RelayPollSlots& slots, const std::string& session);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Whether a newer poll of the same session has taken this one's place.
    bool superseded() const { return slots_.superseded(ticket_); }
    // Whether taking the place ended an older poll (which must be woken to answer).
    bool supersededAnother() const { return supersededAnother_; }

   private:
    RelayPollSlots& slots_;
    const std::string& session_;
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
  // A session holds a few tickets at most: a vector costs them a few bytes, where a deque would
  // take a block of 512 for every session with a poll.
  std::map<std::string, std::vector<std::uint64_t>> waiting_;
  std::set<std::uint64_t> superseded_;
};

}  // namespace school

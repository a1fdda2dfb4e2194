#pragma once

#include <memory>
#include <string>
#include <unordered_set>

// The keys of record lookups that have asked the server and not heard back yet. Screens redraw
// on every stored answer and look up again whatever is still missing, so without this a key
// that never arrives would be asked for without end. Main thread only.
class LookupsInFlight {
 public:
  // Holds its key in flight until the answer releases it, or the ticket goes (a request
  // dropped without an answer must not hold its key for ever).
  class Ticket {
   public:
    Ticket(LookupsInFlight& owner, std::string key) : owner_(owner), key_(std::move(key)) {}
    ~Ticket() { release(); }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // Once only: a later lookup of the same key has a ticket of its own.
    void release() {
      if (released_) return;
      released_ = true;
      owner_.keys_.erase(key_);
    }

   private:
    LookupsInFlight& owner_;
    std::string key_;
    bool released_ = false;
  };

  // A ticket for `key`, or nothing when a lookup of it is already under way.
  std::shared_ptr<Ticket> begin(const std::string& key) {
    if (!keys_.insert(key).second) return nullptr;
    return std::make_shared<Ticket>(*this, key);
  }

 private:
  std::unordered_set<std::string> keys_;
};

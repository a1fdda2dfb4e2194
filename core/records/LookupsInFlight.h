#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

// The keys of record lookups that have asked the server and not heard back yet. Screens redraw
// on every stored answer and look up again whatever is still missing, so without this a key
// that never arrives would be asked for without end. The store the answers go into keeps one
// set per kind of record (Store::userInfo), so a new store starts with none. Main thread only.
class LookupsInFlight {
 public:
  using Keys = std::unordered_set<std::string>;

  // Holds its key in flight until the answer releases it, or the ticket goes (a request
  // dropped without an answer must not hold its key for ever). It may outlive the set: an
  // answer that comes after its store closed has nothing to release.
  class Ticket {
   public:
    Ticket(std::weak_ptr<Keys> keys, std::string key) : keys_(std::move(keys)), key_(std::move(key)) {}
    ~Ticket() { release(); }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // Once only: a later lookup of the same key has a ticket of its own.
    void release() {
      if (released_) return;
      released_ = true;
      if (const auto keys = keys_.lock()) keys->erase(key_);
    }

   private:
    std::weak_ptr<Keys> keys_;
    std::string key_;
    bool released_ = false;
  };

  // A ticket for `key`, or nothing when a lookup of it is already under way.
  std::shared_ptr<Ticket> begin(const std::string& key) {
    if (!keys_->insert(key).second) return nullptr;
    return std::make_shared<Ticket>(keys_, key);
  }

 private:
  std::shared_ptr<Keys> keys_ = std::make_shared<Keys>();
};

/*
 * Counts running streams per account, per client address and in total, under one mutex. take
 * admits a stream only while all three counts are below their limits, and hands back a shared
 * Place. When the Place's last owner drops it, its destructor calls giveBack, which lowers the
 * same three counts.
 */
#include "server/camera/CloudStreamShares.h"

#include <cassert>

namespace school {
namespace {

template <class Key>
void drop(std::map<Key, std::size_t>& counts, const Key& key) {
  const auto found = counts.find(key);
  // A count that reaches zero is erased, so the maps hold only keys that still have running
  // streams.
  if (found != counts.end() && --found->second == 0) counts.erase(found);
}

}  // namespace

class CloudStreamShares::Place {
 public:
  Place(CloudStreamShares& shares, RecordId accountId, std::string address)
      : shares_(shares), accountId_(accountId), address_(std::move(address)) {}
  ~Place() { shares_.giveBack(accountId_, address_); }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

 private:
  CloudStreamShares& shares_;
  RecordId accountId_;
  std::string address_;
};

CloudStreamShares::CloudStreamShares(std::size_t perLogin, std::size_t perClient, std::size_t total)
    : perLogin_(perLogin), perClient_(perClient), total_(total) {}

CloudStreamShares::~CloudStreamShares() { assert(running_ == 0 && "a stream outlived the cloud"); }

std::shared_ptr<CloudStreamShares::Place> CloudStreamShares::take(RecordId accountId, const std::string& address) {
  {
    const std::lock_guard lock(mutex_);
    const auto login = byLogin_.find(accountId);
    const auto client = byClient_.find(address);
    // With perLogin at 2, an account holding two places is refused a third until one is given
    // back, from whatever address it asks.
    if (running_ >= total_ || (login != byLogin_.end() && login->second >= perLogin_) ||
        (client != byClient_.end() && client->second >= perClient_)) {
      return nullptr;
    }
    ++byLogin_[accountId];
    ++byClient_[address];
    ++running_;
  }
  // Made outside the lock; the counts it will give back were already raised above.
  return std::make_shared<Place>(*this, accountId, address);
}

void CloudStreamShares::giveBack(RecordId accountId, const std::string& address) {
  const std::lock_guard lock(mutex_);
  drop(byLogin_, accountId);
  drop(byClient_, address);
  --running_;
}

}  // namespace school

#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// The live streams running for each login and each client address, so that no viewer holds
// more than its share of the cloud's stream workers. Any thread.
class CloudStreamShares {
 public:
  // A running stream's place, given back when the last copy goes away.
  class Place;

  CloudStreamShares(std::size_t perLogin, std::size_t perClient, std::size_t total);
  ~CloudStreamShares();
  CloudStreamShares(const CloudStreamShares&) = delete;
  CloudStreamShares& operator=(const CloudStreamShares&) = delete;

  // A place for a new stream of the account's from the address; none when either already holds
  // its share, or the cloud runs as many streams as it may. Places must not outlive the shares.
  std::shared_ptr<Place> take(RecordId accountId, const std::string& address);

 private:
  void giveBack(RecordId accountId, const std::string& address);

  std::size_t perLogin_;
  std::size_t perClient_;
  std::size_t total_;
  std::mutex mutex_;
  std::map<RecordId, std::size_t> byLogin_;
  std::map<std::string, std::size_t> byClient_;
  std::size_t running_ = 0;
};

}  // namespace school

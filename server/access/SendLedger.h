#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "server/access/AbuseLimits.h"

namespace school {

// Counts what was sent per key over the last hour under a SendPolicy and says when the key may
// be sent the next one.
class SendLedger {
 public:
  explicit SendLedger(SendPolicy policy);

  // Seconds until the key may be sent another; 0 when it may now.
  double waitFor(const std::string& key, double now) const;
  void record(const std::string& key, double now);

 private:
  static constexpr double kHour = 3600;

  SendPolicy policy_;
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<double>> sent_;
};

}  // namespace school

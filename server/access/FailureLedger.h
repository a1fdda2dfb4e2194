#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/access/AbuseLimits.h"

namespace school {

// Counts failures per key under a FailurePolicy and says whether the key may try now. Failures
// older than the lock time are forgotten; a success forgets the key's failures.
class FailureLedger {
 public:
  enum class Verdict { open, paused, locked };
  struct Wait {
    Verdict verdict = Verdict::open;
    double seconds = 0;  // until the key may try again
  };

  explicit FailureLedger(FailurePolicy policy);

  Wait check(const std::string& key, double now) const;
  void fail(const std::string& key, double now);
  void succeed(const std::string& key);

 private:
  struct Entry {
    int failures = 0;
    double lastFailure = 0;
    double lockedUntil = 0;
  };
  bool forgotten(const Entry& entry, double now) const;

  FailurePolicy policy_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace school

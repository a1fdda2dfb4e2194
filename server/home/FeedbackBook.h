#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/store/SchoolRecords.h"

namespace school {

struct Feedback {
  RecordId accountId = 0;
  RecordId kindergartenId = 0;
  std::string content;
  std::string tel;
  std::vector<std::string> photoKeys;
  double addedAt = 0;
};

// The users' feedback, one JSON line each in a file of the data folder: the school reads it; the
// application only writes. Safe from any thread.
class FeedbackBook {
 public:
  explicit FeedbackBook(std::filesystem::path file);

  // Appends the line, or says why it did not reach the file.
  kit::Result<void> add(const Feedback& feedback);
  // Every stored entry, oldest first.
  std::vector<Feedback> all() const;

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
};

}  // namespace school

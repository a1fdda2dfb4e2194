#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/schoolday/Mailbox.h"

namespace school {

// The demo letters and reminders of a new data folder, dated by days before today and a time of
// day; the dates are fixed when the book is first filled.
struct MailboxSeed {
  std::vector<Letter> letters;
  std::vector<Reminder> reminders;

  static kit::Result<MailboxSeed> read(const std::filesystem::path& file, double now);
};

}  // namespace school

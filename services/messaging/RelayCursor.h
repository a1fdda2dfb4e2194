#pragma once

#include <cstdint>
#include <filesystem>

#include "kit/foundation/Result.h"

namespace services {

// Where this device stands in one user's relay mailbox: the sequence of the last message it
// took. Kept in a file, so that after a restart the device asks only for what came later.
class RelayCursor {
 public:
  // Reads the file; a missing or unreadable one stands at the start.
  explicit RelayCursor(std::filesystem::path file);

  std::int64_t sequence() const { return sequence_; }
  // Moves and writes the file; why it could not be written (logged here; the move holds in
  // memory, so a caller may go on).
  kit::Result<void> moveTo(std::int64_t sequence);

 private:
  std::filesystem::path file_;
  std::int64_t sequence_ = 0;
};

}  // namespace services

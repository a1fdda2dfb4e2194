#pragma once

#include <filesystem>

#include "kit/foundation/Result.h"
#include "services/SmsComposer.h"

namespace services {

// Where sent text messages go on this machine: one JSON object per line,
// {"recipients": [...], "body": "...", "sent_at": seconds}, appended to a file only its owner
// may read.
class SmsOutbox {
 public:
  static constexpr const char* fileName = "sms-outbox.jsonl";

  explicit SmsOutbox(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  // Any thread; one whole line or, on failure, the error.
  kit::Result<void> append(const TextMessage& message, double sentAt) const;

 private:
  std::filesystem::path file_;
};

}  // namespace services

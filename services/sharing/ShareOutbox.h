#pragma once

#include <filesystem>

#include "kit/foundation/Result.h"
#include "services/Sharing.h"

namespace services {

// Where the in-process sharing delivers: one JSON object per line in "share-outbox.jsonl" of a
// folder, one line per share sent, appended.
class ShareOutbox {
 public:
  static constexpr const char* fileName = "share-outbox.jsonl";

  explicit ShareOutbox(std::filesystem::path folder);

  std::filesystem::path file() const { return folder_ / fileName; }

  // Appends one line: {"platform", "text", "title", "url", "images", "thumb_image", "type"}.
  kit::Result<void> append(SharePlatform platform, const ShareContent& content) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace services

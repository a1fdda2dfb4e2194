#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "services/Sharing.h"

// What each platform receives for a content dictionary ("content", "title", "share_url", "logo",
// "piclist"): the content cut to its first 120 characters, "芽芽屋" for a missing title, the
// download page for a missing link, and one picture (the logo, else the first photo or video
// still of the list, else the application icon).
class ShareInfoContent {
 public:
  static services::ShareParameters make(const kit::Value& content);
  // The page a share links to when the content names none.
  static std::string downloadPage();

 private:
  ShareInfoContent() = delete;
};

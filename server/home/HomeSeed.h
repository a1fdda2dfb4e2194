#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/relay/SystemMessageSeed.h"

namespace school {

// The home tab's demo data: the banner lists of the screens that show banners, and the system
// messages a new data folder starts with, so that the home grid shows red dots.
struct HomeSeed {
  kit::Value adverts = kit::Value::object();
  std::vector<SystemMessage> systemMessages;

  // A missing file is an empty seed; a file that does not read says why.
  static kit::Result<HomeSeed> read(const std::filesystem::path& file);
};

}  // namespace school

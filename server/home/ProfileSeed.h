#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/home/Profile.h"

namespace school {

// The demo relations and profile fields of a new data folder.
struct ProfileSeed {
  std::vector<Kin> kin;
  std::vector<ProfileExtra> extras;
  std::vector<Card> cards;

  static kit::Result<ProfileSeed> read(const std::filesystem::path& file);
};

}  // namespace school

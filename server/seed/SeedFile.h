#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/gfx/Color.h"
#include "server/seed/SchoolSeed.h"

namespace school {

// A demo picture the service draws itself on first start.
struct SeedPicture {
  enum class Kind { avatar, photo };
  std::string key;  // where the image host serves it
  Kind kind = Kind::avatar;
  kit::Color color;
  std::string label;  // a name's first character, or a photo's caption
};

// The demo data of a new data folder: one JSON file with the school, its people and groups, and
// the pictures to draw and the videos to make (a video is described as a photo is).
struct SeedFile {
  SchoolSeed school;
  std::vector<SeedPicture> pictures;
  std::vector<SeedPicture> videos;

  static kit::Result<SeedFile> read(const std::filesystem::path& file);
};

}  // namespace school

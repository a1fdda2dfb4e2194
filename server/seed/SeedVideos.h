#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "server/seed/SeedFile.h"

namespace school {

class MediaFolder;

// Makes the demo videos: short MP4 clips of a drawn playground with a ball bouncing across, in
// the colour and with the caption the seed gives, each with a JPEG still of its first frame under
// the same key ending ".jpg". No clip in the repository comes from anywhere else.
class SeedVideos {
 public:
  static constexpr int width = 480;
  static constexpr int height = 360;
  static constexpr int framesPerSecond = 25;
  static constexpr double seconds = 3;

  // Makes every clip that the folder lacks; answers the keys it could not write. A stop request
  // ends it within a frame, leaving no partial clip.
  static std::vector<std::string> makeMissing(const std::vector<SeedPicture>& videos, MediaFolder& media,
                                              std::stop_token stop = {});

  // Where a clip's still lives: the key ending ".jpg".
  static std::string stillKeyOf(const std::string& videoKey);
};

}  // namespace school

#pragma once

#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "server/seed/SeedFile.h"

namespace school {

class MediaFolder;

// Draws the demo avatars and photos: no picture in the repository comes from anywhere else.
class SeedPictures {
 public:
  // A JPEG of the picture: avatars 200 x 200 with the label's first character on the colour,
  // photos 800 x 600, a simple playground scene with the label as caption.
  static kit::Data draw(const SeedPicture& picture);

  // Draws every picture that the folder lacks; answers the keys it could not write.
  static std::vector<std::string> drawMissing(const std::vector<SeedPicture>& pictures, MediaFolder& media);
};

}  // namespace school

#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"

namespace school {

class MediaFolder;

// A demo photo of the school gate's camera: the moment's time stamped in a corner, as the
// camera does, and what happened there as a caption.
struct GatePicture {
  std::string key;  // where the image host serves it
  std::string stamp;
  std::string caption;
};

class SignPictures {
 public:
  static kit::Data draw(const GatePicture& picture);
  // Draws every picture that the folder lacks until asked to stop; answers the keys it could not write.
  static std::vector<std::string> drawMissing(const std::vector<GatePicture>& pictures, MediaFolder& media,
                                              std::stop_token stop = {});
};

}  // namespace school

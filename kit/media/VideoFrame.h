#pragma once

#include <memory>

namespace kit {
class Image;
}

namespace kit::media {

// One decoded picture and when it is shown, in seconds from the start of the video.
struct VideoFrame {
  std::shared_ptr<Image> image;
  double time = 0;
};

}  // namespace kit::media

#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "kit/gfx/TextLayout.h"

namespace kit {
class Canvas;
}

namespace school {

class MediaFolder;

// What the service's drawn demo pictures share: their texts, their JPEG, and writing the ones the
// media folder lacks.
class DrawnPictures {
 public:
  DrawnPictures() = delete;

  // `text` from the top of `box`, placed across as `alignment` says.
  static void drawText(kit::Canvas& canvas, const std::string& text, kit::Font font, kit::Color color, kit::Rect box,
                       kit::TextAlignment alignment);
  // `text` in the middle of `box`, across and down.
  static void drawCentredText(kit::Canvas& canvas, const std::string& text, kit::Font font, kit::Color color,
                              kit::Rect box);
  // What the canvas shows, as a JPEG; empty when it could not be made.
  static kit::Data jpeg(kit::Canvas& canvas, double quality);

  // Draws every picture that the folder lacks until asked to stop, each under its `key`;
  // answers the keys it could not write.
  template <class Picture, class Draw>
  static std::vector<std::string> drawMissing(const std::vector<Picture>& pictures, MediaFolder& media, Draw draw,
                                              std::stop_token stop = {}) {
    std::vector<std::string> failed;
    for (const auto& picture : pictures) {
      if (stop.stop_requested()) break;
      if (!drawIfMissing(media, picture.key, [&] { return draw(picture); })) failed.push_back(picture.key);
    }
    return failed;
  }

 private:
  // Fails when the folder lacks the picture and it could not be drawn or written.
  static kit::Result<void> drawIfMissing(MediaFolder& media, const std::string& key,
                                         const std::function<kit::Data()>& draw);
};

}  // namespace school

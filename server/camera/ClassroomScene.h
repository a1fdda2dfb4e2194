#pragma once

#include <string>

#include "kit/foundation/Data.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/TextLayout.h"

namespace school {

// What a demo classroom camera "sees": a classroom whose children and ball move with the time,
// the camera's name and a clock, as a JPEG picture. One scene per stream, one thread at a time.
class ClassroomScene {
 public:
  ClassroomScene(kit::Size pixelSize, std::string cameraName);

  // The picture at `seconds` into the stream, its clock showing `clockText`.
  kit::Data frame(double seconds, const std::string& clockText);

 private:
  void drawRoom(double seconds);
  void drawChildren(double seconds);
  void drawCaptions(const std::string& clockText);

  kit::Canvas canvas_;
  kit::TextLayout name_;
  kit::TextLayout clock_;
  kit::TextLayout board_;
};

}  // namespace school

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"

namespace services {

// How the conversation screen draws its rows; the application changes it before the rows show.
// Bubbles without an image are drawn as plain rounded panels in the bubble colours.
struct ChatLook {
  kit::Color backgroundColor = kit::Color::rgb(235, 235, 235);

  // Stretchable images (caps set), the sent one on the right.
  std::shared_ptr<kit::Image> sendBubbleImage;
  std::shared_ptr<kit::Image> receiveBubbleImage;
  kit::Color sendBubbleColor = kit::Color::rgb(160, 231, 90);
  kit::Color receiveBubbleColor = kit::Color::rgb(255, 255, 255);

  kit::Font messageFont = kit::Font::system(15);
  kit::Color messageTextColor = kit::Color::rgb(0, 0, 0);
  kit::Font nameFont = kit::Font::system(12);
  kit::Color nameColor = kit::Color::rgb(150, 150, 150);

  // Image names of a playing voice message: the still frame first, then the frames it cycles.
  std::vector<std::string> sendVoiceFrames;
  std::vector<std::string> receiveVoiceFrames;

  double avatarSize = 40;
  double avatarCornerRadius = 0;
  std::shared_ptr<kit::Image> defaultAvatar;
};

}  // namespace services

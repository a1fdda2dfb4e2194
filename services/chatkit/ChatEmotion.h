#pragma once

#include <string>
#include <vector>

namespace services {

// One emotion of the emoji panel: a plain emoji, or a picture sent as a big emotion.
struct ChatEmotion {
  enum class Kind { emoji = 0, picture = 1, animated = 2 };

  Kind kind = Kind::emoji;
  std::string id;
  std::string name;
  std::string thumbnail;  // image name, or the emoji itself
  std::string picture;    // image name, or the emoji itself
  std::string url;

  bool operator==(const ChatEmotion&) const = default;
};

// One page of the emoji panel with the image of its tab.
struct ChatEmotionPage {
  std::vector<ChatEmotion> emotions;
  int rows = 0;
  int columns = 0;
  std::string tabImage;
};

}  // namespace services

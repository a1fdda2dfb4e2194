#pragma once

#include <string>
#include <vector>

namespace services {

// plain: an emoji typed into the text; animated: a big picture sent as a message of its own.
enum class EmotionKind { plain = 0, picture = 1, animated = 2 };

// One choice of the emoji panel. A plain emotion's thumbnail and picture are the emoji itself;
// the others name bundle images.
struct Emotion {
  EmotionKind kind = EmotionKind::plain;
  std::string id;
  std::string name;
  std::string thumbnail;
  std::string picture;
  std::string url;

  bool operator==(const Emotion&) const = default;
};

// One tab of the emoji panel: its emotions laid out `rows` by `columns` a screen at a time, and
// the tab's image (a bundle image name, or an emoji drawn as text when no image has that name).
struct EmotionPage {
  std::vector<Emotion> emotions;
  int rows = 3;
  int columns = 7;
  std::string tabImage;
};

// The page of every emoji of the one table, 3 by 7, as the chat and the comment bar show it.
EmotionPage emojiEmotionPage(std::string tabImage);

}  // namespace services

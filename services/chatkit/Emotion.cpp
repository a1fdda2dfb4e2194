/*
 * Builds the emoji tab from the shared table in table order; each emotion uses the emoji as id,
 * thumbnail and picture, with an empty name and url, on the default 3 by 7 grid.
 */
#include "services/chatkit/Emotion.h"

#include <utility>

#include "services/chatkit/EmojiTable.h"

namespace services {

EmotionPage emojiEmotionPage(std::string tabImage) {
  EmotionPage page;
  page.tabImage = std::move(tabImage);
  for (const EmojiEntry& entry : emojiTable()) {
    const std::string emoji(entry.emoji);
    page.emotions.push_back({EmotionKind::plain, emoji, {}, emoji, emoji, {}});
  }
  return page;
}

}  // namespace services

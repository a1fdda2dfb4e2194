/*
 * Builds the chat's emotion pages once for each instance. The first is the kit's emoji page, with
 * the table's first emoji on its tab. The second is a 2 by 4 page of animated pictures. Only the
 * animated emotions go into emotionDic_, which bigEmotion reads to turn a received id back into
 * its pictures.
 */
#include "chat/conversations/ChatEmotions.h"

#include <array>
#include <utility>

#include "services/chatkit/EmojiTable.h"

namespace {

constexpr std::array<const char*, 16> kAnimatedPictures{
    "icon_002", "icon_007", "icon_010", "icon_012", "icon_013", "icon_018", "icon_019", "icon_020",
    "icon_021", "icon_022", "icon_024", "icon_027", "icon_029", "icon_030", "icon_035", "icon_040",
};
constexpr int kFirstAnimatedId = 1001;

services::EmotionPage animatedPage() {
  services::EmotionPage page;
  page.rows = 2;
  page.columns = 4;
  page.tabImage = std::string(kAnimatedPictures.front()) + "_cover";
  // Ids count up from 1001 in array order, so icon_002 is em1001 and icon_040 is em1016.
  // Reordering the array changes which picture each id names.
  int id = kFirstAnimatedId;
  for (const std::string picture : kAnimatedPictures) {
    page.emotions.push_back(
        {services::EmotionKind::animated, "em" + std::to_string(id++), {}, picture + "_cover", picture, {}});
  }
  return page;
}

}  // namespace

ChatEmotions::ChatEmotions() {
  pages_.push_back(services::emojiEmotionPage(std::string(services::emojiTable().front().emoji)));
  pages_.push_back(animatedPage());
  for (const auto& emotion : pages_.back().emotions) emotionDic_.emplace(emotion.id, emotion);
}

services::Emotion ChatEmotions::bigEmotion(const std::string& id) const {
  const auto found = emotionDic_.find(id);
  if (found != emotionDic_.end()) return found->second;
  services::Emotion unknown;
  unknown.kind = services::EmotionKind::animated;
  unknown.id = id;
  // An unknown id still yields an animated emotion that carries the id, with no pictures set.
  return unknown;
}

kit::Value ChatEmotions::extension(const services::Emotion& emotion) {
  return {{idKey, emotion.id}, {bigFlagKey, true}};
}

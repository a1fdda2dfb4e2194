#pragma once

#include <map>
#include <string>
#include <vector>

#include "chat/conversations/MessageDigest.h"
#include "kit/foundation/Value.h"
#include "services/chatkit/Emotion.h"

// The chat's two emotion pages: every emoji of the kit's table, and the sixteen animated pictures
// sent as big emotions, with their ids ("em1001" to "em1016").
class ChatEmotions {
 public:
  static constexpr const char* idKey = "em_expression_id";
  static constexpr const char* bigFlagKey = MessageDigest::bigExpressionKey;

  ChatEmotions();

  const std::vector<services::EmotionPage>& pages() const { return pages_; }
  // The animated emotion with that id; one without pictures when the id is unknown.
  services::Emotion bigEmotion(const std::string& id) const;
  // What a chosen big emotion is sent with.
  static kit::Value extension(const services::Emotion& emotion);

  // The animated emotions by id.
  const std::map<std::string, services::Emotion>& emotionDic() const { return emotionDic_; }

 private:
  std::vector<services::EmotionPage> pages_;
  std::map<std::string, services::Emotion> emotionDic_;
};

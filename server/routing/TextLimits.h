#pragma once

#include <cstddef>
#include <string_view>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"

namespace school {

// Every free text a request may store, so each has one limit in one table.
enum class StoredText {
  circleComment,
  growComment,
  growRecord,
  taskAnswer,
  reminder,
  letter,
  feedback,
  feedbackTel,
  leaveRemark,
  pickupName,
  friendRemark,
  labelName,
  groupNickname,
  nickname,
  realname,
  address,
};

// How a screen counts a text's length: code points, or UTF-16 units where its counter does.
enum class TextUnit { codePoints, utf16Units };

struct TextLimit {
  std::size_t most = 0;
  TextUnit unit = TextUnit::codePoints;
  const char* tooLongMessage = "";
};

const TextLimit& textLimit(StoredText text);

// The length of UTF-8 text the form decoding has checked, in the given unit.
std::size_t textLength(std::string_view text, TextUnit unit);

// Refuses a text longer than its field allows, with the field's own message.
kit::Result<void, ApiRefusal> withinLimit(StoredText field, std::string_view text);

}  // namespace school

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The refusal's message when the text is longer than its field allows; nothing when it fits.
std::optional<std::string> tooLong(StoredText field, std::string_view text);

}  // namespace school

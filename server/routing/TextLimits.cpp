#include "server/routing/TextLimits.h"

#include <array>
#include <utility>

namespace school {
namespace {

using enum StoredText;

// Where a screen has a limit, the service keeps the same; elsewhere what fits the field where it
// is shown (a name on one row, a comment under a post, an answer on a task's page).
constexpr std::array kLimits = {
    std::pair{circleComment, TextLimit{500, TextUnit::codePoints, "评论内容不能超过500个字"}},
    std::pair{growComment, TextLimit{500, TextUnit::codePoints, "评论内容不能超过500个字"}},
    std::pair{growRecord, TextLimit{200, TextUnit::utf16Units, "内容超过限定字数"}},
    std::pair{taskAnswer, TextLimit{2000, TextUnit::codePoints, "作业内容不能超过2000个字"}},
    std::pair{reminder, TextLimit{200, TextUnit::codePoints, "提醒内容不能超过200个字"}},
    std::pair{letter, TextLimit{200, TextUnit::codePoints, "内容超过限定字数"}},
    std::pair{feedback, TextLimit{500, TextUnit::codePoints, "反馈内容超过限定字数"}},
    std::pair{feedbackTel, TextLimit{20, TextUnit::codePoints, "联系电话格式错误"}},
    std::pair{leaveRemark, TextLimit{200, TextUnit::codePoints, "备注内容不能超过200个字"}},
    std::pair{pickupName, TextLimit{20, TextUnit::codePoints, "代接人姓名不能超过20个字"}},
    std::pair{friendRemark, TextLimit{50, TextUnit::codePoints, "验证信息太长了"}},
    std::pair{labelName, TextLimit{20, TextUnit::codePoints, "分组名不能超过20个字"}},
    std::pair{groupNickname, TextLimit{20, TextUnit::codePoints, "群昵称不能超过20个字"}},
    std::pair{nickname, TextLimit{12, TextUnit::codePoints, "昵称输入字数过长"}},
    std::pair{realname, TextLimit{12, TextUnit::codePoints, "姓名输入字数过长"}},
    std::pair{address, TextLimit{100, TextUnit::codePoints, "地址输入字数过长"}},
};

constexpr bool listedInOrder() {
  for (std::size_t index = 0; index < kLimits.size(); ++index) {
    if (static_cast<std::size_t>(kLimits[index].first) != index) return false;
  }
  return true;
}
static_assert(listedInOrder(), "one limit per stored text, in the order StoredText names them");

}  // namespace

const TextLimit& textLimit(StoredText text) { return kLimits[static_cast<std::size_t>(text)].second; }

std::size_t textLength(std::string_view text, TextUnit unit) {
  std::size_t length = 0;
  for (const unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++length;                         // a character's first byte
    if (unit == TextUnit::utf16Units && byte >= 0xF0) ++length;  // beyond the basic plane: a pair
  }
  return length;
}

kit::Result<void, ApiRefusal> withinLimit(StoredText field, std::string_view text) {
  const TextLimit& limit = textLimit(field);
  // No text of more bytes than four a unit can fit, whatever it holds: spare the count.
  if (text.size() <= limit.most) return {};
  if (text.size() <= 4 * limit.most && textLength(text, limit.unit) <= limit.most) return {};
  return refuse(ApiState::badRequest, limit.tooLongMessage);
}

}  // namespace school

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/web/TextBreaks.h"

namespace kit::web {
namespace {

// Words as they are, spaces as "_".
std::vector<std::string> pieces(const std::string& text, WordBreak mode = WordBreak::normal) {
  std::vector<std::string> out;
  splitAtBreaks(
      text, [&](const char* word) { out.emplace_back(word); }, [&](const char*) { out.emplace_back("_"); }, mode);
  return out;
}

TEST(TextBreaks, BreaksBetweenWordsAndBetweenChineseCharacters) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"hello world", {"hello", "_", "world"}},
      {"元旦放假", {"元", "旦", "放", "假"}},
      {"下午3点到ABC班", {"下", "午", "3", "点", "到", "ABC", "班"}},
      {"时间：10:00", {"时", "间：", "10:00"}},
      {"星星。好像，（眼睛）", {"星", "星。", "好", "像，", "（眼", "睛）"}},
      {"http://a.cn/x?y=1", {"http://", "a.cn/", "x?", "y=1"}},
      {"  a\n", {"_", "_", "a", "_"}},
      {"", {}},
      {"caf\xC3\xA9 ok", {"caf\xC3\xA9", "_", "ok"}},
      {"bad\xE5", {"bad\xE5"}},  // a cut-off character stays with its word, never read past the end
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(pieces(text), expected) << text;
}

// Break-all also cuts between letters and digits, and still keeps punctuation where it belongs.
TEST(TextBreaks, BreakAllCutsLongRunsButNotBeforeClosingPunctuation) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"1234", {"1", "2", "3", "4"}},     {"ab.cd/e", {"a", "b.", "c", "d/", "e"}}, {"(ab)", {"(a", "b)"}},
      {"一二。三", {"一", "二。", "三"}}, {"go on", {"g", "o", "_", "o", "n"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(pieces(text, WordBreak::breakAll), expected) << text;
}

}  // namespace
}  // namespace kit::web

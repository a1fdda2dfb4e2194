#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/web/TextBreaks.h"

namespace kit::web {
namespace {

// Words as they are, spaces as "_".
std::vector<std::string> pieces(const std::string& text) {
  std::vector<std::string> out;
  splitAtBreaks(
      text, [&](const char* word) { out.emplace_back(word); }, [&](const char*) { out.emplace_back("_"); });
  return out;
}

TEST(TextBreaks, BreaksBetweenWordsAndBetweenChineseCharacters) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"hello world", {"hello", "_", "world"}},
      {"元旦放假", {"元", "旦", "放", "假"}},
      {"下午3点到ABC班", {"下", "午", "3", "点", "到", "ABC", "班"}},
      {"时间：10:00", {"时", "间", "：", "10:00"}},
      {"  a\n", {"_", "_", "a", "_"}},
      {"", {}},
      {"caf\xC3\xA9 ok", {"caf\xC3\xA9", "_", "ok"}},
      {"bad\xE5", {"bad\xE5"}},  // a cut-off character stays with its word, never read past the end
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(pieces(text), expected) << text;
}

}  // namespace
}  // namespace kit::web

/*
 * Tests of EmojiConverter against emojiTable. The table's bracketed codes and its emoji are each
 * unique, and conversion round-trips for every entry, whether alone, inside other text or with all
 * entries joined. Parameterised cases pin down that text which is not a known code passes through
 * unchanged. lastCharacterLength is checked as the byte length of the last UTF-8 code point.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "services/chatkit/EmojiConverter.h"
#include "services/chatkit/EmojiTable.h"

namespace services {
namespace {

TEST(EmojiTableTest, CodesAndEmojiAreUniqueAndBracketed) {
  std::set<std::string_view> codes;
  std::set<std::string_view> emoji;
  for (const EmojiEntry& entry : emojiTable()) {
    EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
    EXPECT_TRUE(emoji.insert(entry.emoji).second) << entry.emoji;
    EXPECT_EQ(entry.code.front(), '[');
    EXPECT_EQ(entry.code.back(), ']');
    // No '[' after the first character, so a code never contains the start of another.
    EXPECT_EQ(entry.code.find('[', 1), std::string_view::npos) << entry.code;
  }
  EXPECT_GE(emojiTable().size(), 20u);
}

TEST(EmojiConverterTest, EveryEntryRoundTripsAloneAndInsideText) {
  std::string allCodes;
  std::string allEmoji;
  for (const EmojiEntry& entry : emojiTable()) {
    EXPECT_EQ(EmojiConverter::codesToEmoji(entry.code), entry.emoji);
    EXPECT_EQ(EmojiConverter::emojiToCodes(entry.emoji), entry.code);
    const std::string coded = "好" + std::string(entry.code) + "a";
    EXPECT_EQ(EmojiConverter::emojiToCodes(EmojiConverter::codesToEmoji(coded)), coded);
    // The emoji's whole byte size must be taken, so one backward delete removes it entirely.
    EXPECT_EQ(EmojiConverter::lastCharacterLength("ab" + std::string(entry.emoji)), entry.emoji.size());
    allCodes += entry.code;
    allEmoji += entry.emoji;
  }
  EXPECT_EQ(EmojiConverter::codesToEmoji(allCodes), allEmoji);
  EXPECT_EQ(EmojiConverter::emojiToCodes(allEmoji), allCodes);
}

struct ConversionCase {
  const char* name;
  std::string coded;
  std::string shown;
};

class EmojiConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(EmojiConversionTest, ConvertsKnownCodesAndKeepsTheRest) {
  EXPECT_EQ(EmojiConverter::codesToEmoji(GetParam().coded), GetParam().shown);
}

// In nestedOpen the outer '[' is kept as text and only the inner, complete code is converted.
INSTANTIATE_TEST_SUITE_P(Texts, EmojiConversionTest,
                         ::testing::Values(ConversionCase{"empty", "", ""},
                                           ConversionCase{"plain", "今天下雨", "今天下雨"},
                                           ConversionCase{"unknownCode", "[abc]好", "[abc]好"},
                                           ConversionCase{"loneOpen", "a[微笑", "a[微笑"},
                                           ConversionCase{"loneClose", "微笑]", "微笑]"},
                                           ConversionCase{"nestedOpen", "[[微笑]", "[\U0001F60A"},
                                           ConversionCase{"adjacent", "[强][强]", "\U0001F44D\U0001F44D"},
                                           ConversionCase{"surrounded", "好[微笑]呀", "好\U0001F60A呀"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmojiConverterTest, StoredValuesThatAreNotTextBecomeEmpty) {
  // Only a text value is converted; an empty value and a number both give an empty string.
  EXPECT_EQ(EmojiConverter::codesToEmojiOrEmpty(kit::Value("[微笑]")), "\U0001F60A");
  EXPECT_EQ(EmojiConverter::codesToEmojiOrEmpty(kit::Value()), "");
  EXPECT_EQ(EmojiConverter::codesToEmojiOrEmpty(kit::Value(12)), "");
}

TEST(EmojiConverterTest, DeletingBackwardsTakesOneCharacter) {
  EXPECT_EQ(EmojiConverter::lastCharacterLength(""), 0u);
  EXPECT_EQ(EmojiConverter::lastCharacterLength("ab"), 1u);
  EXPECT_EQ(EmojiConverter::lastCharacterLength("a好"), 3u);
  // An emoji outside the table still goes as one code point, not byte by byte.
  EXPECT_EQ(EmojiConverter::lastCharacterLength("a\U0001F9F8"), 4u);
  // Stray continuation bytes with no lead byte are taken one at a time.
  EXPECT_EQ(EmojiConverter::lastCharacterLength("a\x80\x80"), 1u);
}

}  // namespace
}  // namespace services

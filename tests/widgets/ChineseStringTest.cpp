/*
 * Tests the pinyin index. PinyinFirstLetter maps a UTF-16 code unit to a lowercase initial from a
 * table, or to '#' outside it, and isChinese holds only when every character is an ideograph.
 * ChineseString cleans each record's name, builds an uppercase key and sorts by character code.
 * LetterSortArray groups entries into sections, and IndexArray gives the matching letters, for
 * both kit::Value dictionaries and records with a nickname and a realname.
 */
#include "widgets/ChineseString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/PinyinFirstLetter.h"
#include "widgets/PinyinLetterTable.h"
#include "widgets/StringValid.h"

namespace {

// Stands in for the cached friend record: what the index reads of it.
struct Friend {
  // A blank nickname falls back to the real name, as the second ChineseString test checks.
  std::string nick;
  std::string real;
  std::string nickname() const { return nick; }
  std::string realname() const { return real; }
};

using Entry = ChineseString<kit::Value>;

// A dictionary record whose "name" is the text the index reads.
kit::Value named(const std::string& name) { return kit::Value{{"name", name}}; }

template <class Record>
std::vector<std::string> keysOf(const std::vector<ChineseString<Record>>& entries) {
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.pinYin);
  return keys;
}

TEST(PinyinFirstLetterTest, AnswersTheTableInsideItsBoundsAndHashOutside) {
  const struct {
    char16_t unit;
    char letter;
  } cases[] = {
      {u'一', 'y'}, {u'丁', 'd'}, {u'中', 'z'}, {u'李', 'l'},  {u'张', 'z'},  {u'王', 'w'}, {u'曾', 'c'},  {u'长', 'z'},
      {u'单', 'd'}, {u'陈', 'c'}, {u'龥', 'y'}, {0x9FA6, '#'}, {0x4DFF, '#'}, {u'A', '#'},  {0xD83D, '#'},
  };
  // Failure messages print the code unit in hex.
  for (const auto& c : cases) EXPECT_EQ(PinyinFirstLetter(c.unit), c.letter) << std::hex << int(c.unit);
}

TEST(PinyinFirstLetterTest, EveryEntryIsALowercaseInitialAndTheTableEndsInNul) {
  using namespace pinyin_letter_table;
  for (std::size_t i = 0; i < kLetterCount; ++i) {
    const char letter = kLetters[i];
    // Entry i belongs to code point kFirst + i; the check rejects 'i', 'u' and 'v' as well as
    // anything outside a to z.
    ASSERT_TRUE(letter >= 'a' && letter <= 'z' && letter != 'i' && letter != 'u' && letter != 'v')
        << "U+" << std::hex << (kFirst + i) << " has '" << letter << "'";
  }
  EXPECT_EQ(kLetters[kLetterCount], '\0');
}

TEST(IsChineseTest, HoldsOnlyForIdeographsThroughout) {
  const struct {
    const char* text;
    bool chinese;
  } cases[] = {{"张三", true}, {"龥", true}, {"", false}, {"张 三", false}, {"李A", false}, {"𠀀", false}};
  for (const auto& c : cases) EXPECT_EQ(isChinese(c.text), c.chinese) << c.text;
}

TEST(ChineseStringTest, KeysCleanNamesAndSortByCharacterCode) {
  const struct {
    const char* name;
    const char* string;
    const char* key;
  } cases[] = {
      {"张三", "张三", "ZS"},         {"  张 三 ", "张三", "ZS"}, {"#李", "李", "L"},
      {"李A", "李A", "L#"},           {"123", "123", "###"},      {"johnSMITH", "johnSMITH", "Johnsmith"},
      {"《王》（五）", "王五", "WW"}, {"\n\t", "", ""},           {"𠀀", "𠀀", "##"},
  };
  // Each name is tried alone. string is the cleaned name, and the key has one uppercase initial
  // per ideograph and '#' per other code unit; an all-Latin name is instead capitalised, so
  // "johnSMITH" gives "Johnsmith" while "李A" gives "L#".
  for (const auto& c : cases) {
    const auto entries = Entry::ReturnSortChineseArrar({named(c.name)});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].string, c.string) << c.name;
    EXPECT_EQ(entries[0].pinYin, c.key) << c.name;
  }
  // Sorting is by character code: "#" from "1" comes first, and "TS" precedes "Tom" because 'S'
  // sorts below 'o'.
  EXPECT_EQ(keysOf(Entry::ReturnSortChineseArrar({named("Tom"), named("唐三"), named("Anna"), named("1")})),
            (std::vector<std::string>{"#", "Anna", "TS", "Tom"}));
}

// Each list holds one kind of record, and every entry hands back the record it was made from.
TEST(ChineseStringTest, FriendsAndDictionariesKeepTheirRecords) {
  // The keys here are W, T, L (from the real name, since the nickname is blank) and '#' for the
  // empty record, giving sections #, L, T, W.
  const std::vector<Friend> friends = {{"王五", "王小五"}, {"Tom", ""}, {" ", "李四"}, {"", ""}};
  const auto friendSections = ChineseString<Friend>::LetterSortArray(friends);
  EXPECT_EQ(ChineseString<Friend>::IndexArray(friends), (std::vector<std::string>{"#", "L", "T", "W"}));
  ASSERT_EQ(friendSections.size(), 4u);
  EXPECT_EQ(friendSections[1][0].string, "李四") << "a blank nickname gives way to the real name";
  EXPECT_EQ(friendSections[1][0].param.real, "李四");
  EXPECT_EQ(friendSections[3][0].param.nick, "王五");

  const std::vector<kit::Value> items = {named("Tom"), named("123"), kit::Value(5), kit::Value{{"tel", "1"}}};
  const auto itemSections = Entry::LetterSortArray(items);
  ASSERT_EQ(itemSections.size(), 2u);
  // Value(5) and the "tel" dictionary have no name, so their keys are empty and come before "###"
  // from "123".
  EXPECT_EQ(keysOf(itemSections[0]), (std::vector<std::string>{"", "", "###"}));
  // The two nameless records keep their input order.
  EXPECT_EQ(itemSections[0][0].param, kit::Value(5)) << "a value that is no dictionary has no name";
  EXPECT_EQ(itemSections[1][0].param["name"], "Tom");
}

// The screens pair letters and sections by position, so every section must carry the letter
// at its index, whatever names the list holds.
TEST(ChineseStringTest, LettersAndSectionsStayPaired) {
  const std::vector<std::vector<kit::Value>> lists = {
      {},
      {named(""), named("张三")},
      {named("7"), named(""), kit::Value(5), named("李四")},
      {named("Amy"), named("安"), named("bob"), named("Bo")},
      {named("王A"), named("w"), named("&"), named("王五"), named("Wu")},
  };
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const auto letters = Entry::IndexArray(lists[i]);
    const auto sections = Entry::LetterSortArray(lists[i]);
    ASSERT_EQ(letters.size(), sections.size()) << "list " << i;
    std::size_t entries = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      // Every entry's own letter must match the letter at its section's index, and the count below
      // shows that no entry is dropped or doubled.
      for (const auto& entry : sections[s]) EXPECT_EQ(entry.sectionLetter(), letters[s]) << "list " << i;
      entries += sections[s].size();
    }
    EXPECT_EQ(entries, lists[i].size()) << "list " << i;
  }
}

TEST(ChineseStringTest, NamelessEntriesShareTheHashSectionAtTheFront) {
  const auto sections = Entry::LetterSortArray({named("李四"), named(""), named("123")});
  ASSERT_EQ(sections.size(), 2u);
  // The empty key sorts before "###", and both share the '#' section.
  EXPECT_EQ(keysOf(sections[0]), (std::vector<std::string>{"", "###"}));
  EXPECT_EQ(Entry::IndexArray({named("李四"), named("")}), (std::vector<std::string>{"#", "L"}));
}

TEST(ChineseStringTest, RemovesEverySpecialCharacter) {
  EXPECT_EQ(PinyinSortKey::RemoveSpecialCharacter("a,b.c？d、e f~g￥h#i&j<k>l《m》n(o)p[q]r{s}t【u】v^w@x/y"),
            "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(PinyinSortKey::RemoveSpecialCharacter("￡¤|§¨「」『』￠￢￣*（）——+$_€张"), "张");
  // SortArray returns cleaned strings in key order: "A b" becomes "Ab", whose key sorts before
  // "WW".
  EXPECT_EQ(Entry::SortArray({named("王五"), named("A b")}), (std::vector<std::string>{"Ab", "王五"}));
}

}  // namespace

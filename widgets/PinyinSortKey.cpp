/*
 * Turns a display name into the cleaned text and sort key of PinyinSortKey, and reads the name a
 * dictionary is listed under. `of` trims the name and drops every character found in
 * kSpecialCharacters. It then keys the name by capitalising the text when it starts with an ASCII
 * letter, and otherwise by the upper-case pinyin initial of each code point.
 */
#include "widgets/PinyinSortKey.h"

#include <string>

#include "core/helpers/FuncPublic.h"
#include "widgets/CodePoints.h"
#include "widgets/PinyinFirstLetter.h"

namespace {

constexpr std::u32string_view kSpecialCharacters =
    U",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€";
constexpr const char* kUnfiledLetter = "#";

bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isWordBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// First letter of each word upper case, the rest lower case: johnSMITH gives Johnsmith.
std::string capitalised(std::string_view text) {
  std::string result(text);
  bool wordStart = true;
  for (char& c : result) {
    c = wordStart ? asciiUpper(c) : asciiLower(c);
    wordStart = isWordBreak(c);
  }
  return result;
}

std::string initials(std::string_view text) {
  std::string key;
  // A name that starts with a digit takes this path too: "3张" gives "#Z", which sectionLetter
  // files under "#".
  for (const char32_t c : code_points::decode(text)) {
    // A character beyond the Basic Multilingual Plane is two UTF-16 units, each unknown.
    key += c > 0xFFFF ? std::string("##") : std::string(1, asciiUpper(PinyinFirstLetter(static_cast<char16_t>(c))));
  }
  return key;
}

}  // namespace

std::string sortingName(const kit::Value& dictionary) {
  // Anything but an object, or an object without "name", gives an empty string.
  if (!dictionary.is_object()) return {};
  const auto name = dictionary.find("name");
  return name == dictionary.end() ? std::string() : FuncPublic::objTostr(*name);
}

PinyinSortKey PinyinSortKey::of(std::string_view name) {
  PinyinSortKey key;
  key.string = RemoveSpecialCharacter(Utf8Text::trimmed(name));
  // An empty cleaned name leaves pinYin empty, which sectionLetter turns into "#".
  if (key.string.empty()) return key;
  key.pinYin =
      isAsciiLetter(static_cast<unsigned char>(key.string.front())) ? capitalised(key.string) : initials(key.string);
  return key;
}

std::string PinyinSortKey::RemoveSpecialCharacter(std::string_view text) {
  std::string result;
  for (const char32_t c : code_points::decode(text)) {
    if (kSpecialCharacters.find(c) == std::u32string_view::npos) code_points::append(result, c);
  }
  return result;
}

std::string PinyinSortKey::sectionLetter() const { return pinYin.empty() ? kUnfiledLetter : pinYin.substr(0, 1); }

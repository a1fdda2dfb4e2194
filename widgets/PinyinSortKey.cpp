#include "widgets/ChineseString.h"

#include <algorithm>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Log.h"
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
  for (const char32_t c : code_points::decode(text)) {
    // A character beyond the Basic Multilingual Plane is two UTF-16 units, each unknown.
    key += c > 0xFFFF ? std::string("##") : std::string(1, asciiUpper(PinyinFirstLetter(static_cast<char16_t>(c))));
  }
  return key;
}

}  // namespace

ChineseString::Element ChineseString::element(const kit::Value& dictionary) {
  if (!dictionary.is_object()) return {{}, dictionary};
  const auto name = dictionary.find("name");
  return {name == dictionary.end() ? std::string() : FuncPublic::objTostr(*name), dictionary};
}

std::string ChineseString::RemoveSpecialCharacter(std::string_view text) {
  std::string result;
  for (const char32_t c : code_points::decode(text)) {
    if (kSpecialCharacters.find(c) == std::u32string_view::npos) code_points::append(result, c);
  }
  return result;
}

std::string ChineseString::sortKey(std::string_view cleanedName) {
  if (cleanedName.empty()) return {};
  if (isAsciiLetter(static_cast<unsigned char>(cleanedName.front()))) return capitalised(cleanedName);
  return initials(cleanedName);
}

std::vector<ChineseString> ChineseString::ReturnSortChineseArrar(const std::vector<Element>& elements) {
  std::vector<ChineseString> entries;
  entries.reserve(elements.size());
  for (const auto& element : elements) {
    ChineseString entry;
    entry.string = RemoveSpecialCharacter(Utf8Text::trimmed(element.name));
    entry.pinYin = sortKey(entry.string);
    entry.param = element.param;
    entries.push_back(std::move(entry));
  }
  std::ranges::stable_sort(entries, {}, &ChineseString::pinYin);
  return entries;
}

std::string ChineseString::sectionLetter() const { return pinYin.empty() ? kUnfiledLetter : pinYin.substr(0, 1); }

std::vector<std::string> ChineseString::IndexArray(const std::vector<Element>& elements) {
  std::vector<std::string> letters;
  for (const auto& entry : ReturnSortChineseArrar(elements)) {
    const auto letter = entry.sectionLetter();
    if (letters.empty() || letters.back() != letter) letters.push_back(letter);
  }
  return letters;
}

std::vector<std::vector<ChineseString>> ChineseString::LetterSortArray(const std::vector<Element>& elements) {
  std::vector<std::vector<ChineseString>> sections;
  for (auto& entry : ReturnSortChineseArrar(elements)) {
    if (sections.empty() || sections.back().front().sectionLetter() != entry.sectionLetter()) sections.emplace_back();
    sections.back().push_back(std::move(entry));
  }
  return sections;
}

std::vector<std::string> ChineseString::SortArray(const std::vector<Element>& elements) {
  std::vector<std::string> names;
  for (const auto& entry : ReturnSortChineseArrar(elements)) {
    kit::log("SortArray----->", entry.string);
    names.push_back(entry.string);
  }
  return names;
}

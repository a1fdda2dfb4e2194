#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/text/Utf8Text.h"
#include "kit/foundation/Value.h"

// The sorting texts of one name in a list of people: the name cleaned of blanks and punctuation,
// and its key, the pinyin initials of a Chinese name (张三 gives ZS) or the capitalised text of a
// Latin one. Keys compare by plain character code, so # comes before A before a.
//
// Every name whose key is empty or begins with '#' is filed under the letter "#", so the letters
// and the sections of a list always pair up.
struct PinyinSortKey {
  std::string string;  // the name, cleaned
  std::string pinYin;  // the sort key

  static PinyinSortKey of(std::string_view name);
  static std::string RemoveSpecialCharacter(std::string_view text);

  // The section a name belongs to.
  std::string sectionLetter() const;
};

// The name a person is listed under. A friend record: the nickname, or the real name when the
// nickname is blank.
template <class Friend>
requires requires(const Friend& person) {
  { person.nickname() } -> std::convertible_to<std::string>;
  { person.realname() } -> std::convertible_to<std::string>;
}
std::string sortingName(const Friend& person) {
  std::string name = person.nickname();
  if (Utf8Text::isBlank(name)) name = person.realname();
  return name;
}
// A dictionary: its "name". Any other value has no name.
std::string sortingName(const kit::Value& dictionary);

#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Utf8Text.h"
#include "kit/foundation/Value.h"

// A person of a list, keyed for the sections of a contact list: the pinyin initials of a
// Chinese name (张三 gives ZS), the capitalised text of a Latin one. The screens pair the i-th
// letter of IndexArray with the i-th section of LetterSortArray, and reach the person through
// `param`.
//
// Every entry whose key is empty or begins with '#' is filed under the letter "#", so the
// letters and the sections always pair up.
class ChineseString {
 public:
  // One element of a list: the name it is shown and sorted by, and the element itself.
  struct Element {
    std::string name;
    std::any param;
  };

  // A friend record: the nickname, or the real name when the nickname is blank.
  template <class Friend>
  requires requires(const Friend& person) {
    { person.nickname() } -> std::convertible_to<std::string>;
    { person.realname() } -> std::convertible_to<std::string>;
  }
  static Element element(const Friend& person) {
    std::string name = person.nickname();
    if (Utf8Text::isBlank(name)) name = person.realname();
    return {std::move(name), person};
  }
  // A dictionary: its "name". Any other value has no name.
  static Element element(const kit::Value& dictionary);

  static std::vector<std::string> IndexArray(const std::vector<Element>& elements);
  static std::vector<std::vector<ChineseString>> LetterSortArray(const std::vector<Element>& elements);
  // One entry per element, in key order (plain character-code order: # before A before a).
  static std::vector<ChineseString> ReturnSortChineseArrar(const std::vector<Element>& elements);
  static std::string RemoveSpecialCharacter(std::string_view text);
  // The cleaned names in key order, each logged.
  static std::vector<std::string> SortArray(const std::vector<Element>& elements);

  // The same for a list of one kind of element.
  template <class T>
  static std::vector<std::string> IndexArray(const std::vector<T>& list) {
    return IndexArray(elements(list));
  }
  template <class T>
  static std::vector<std::vector<ChineseString>> LetterSortArray(const std::vector<T>& list) {
    return LetterSortArray(elements(list));
  }

  // The section a sorted entry belongs to.
  std::string sectionLetter() const;

  std::string string;  // the name, cleaned
  std::string pinYin;  // the sort key
  std::any param;      // the element it was made from

 private:
  template <class T>
  static std::vector<Element> elements(const std::vector<T>& list) {
    std::vector<Element> result;
    result.reserve(list.size());
    for (const auto& item : list) result.push_back(element(item));
    return result;
  }
  static std::string sortKey(std::string_view cleanedName);
};

#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Log.h"
#include "widgets/PinyinSortKey.h"

// A person of a list, keyed for the sections of a contact list. The screens pair the i-th letter
// of IndexArray with the i-th section of LetterSortArray, and reach the person through `param`,
// which keeps the record's own type.
template <class Record>
class ChineseString : public PinyinSortKey {
 public:
  Record param;  // the record it was made from

  // One entry per record, in key order; records of equal keys keep their order.
  static std::vector<ChineseString> ReturnSortChineseArrar(const std::vector<Record>& records) {
    std::vector<ChineseString> entries;
    entries.reserve(records.size());
    for (const auto& record : records) entries.push_back({PinyinSortKey::of(sortingName(record)), record});
    std::ranges::stable_sort(entries, {}, &ChineseString::pinYin);
    return entries;
  }

  static std::vector<std::string> IndexArray(const std::vector<Record>& records) {
    std::vector<std::string> letters;
    for (const auto& entry : ReturnSortChineseArrar(records)) {
      auto letter = entry.sectionLetter();
      if (letters.empty() || letters.back() != letter) letters.push_back(std::move(letter));
    }
    return letters;
  }

  static std::vector<std::vector<ChineseString>> LetterSortArray(const std::vector<Record>& records) {
    std::vector<std::vector<ChineseString>> sections;
    for (auto& entry : ReturnSortChineseArrar(records)) {
      if (sections.empty() || sections.back().front().sectionLetter() != entry.sectionLetter()) {
        sections.emplace_back();
      }
      sections.back().push_back(std::move(entry));
    }
    return sections;
  }

  // The cleaned names in key order, each logged.
  static std::vector<std::string> SortArray(const std::vector<Record>& records) {
    std::vector<std::string> names;
    for (auto& entry : ReturnSortChineseArrar(records)) {
      kit::log("SortArray----->", entry.string);
      names.push_back(std::move(entry.string));
    }
    return names;
  }
};

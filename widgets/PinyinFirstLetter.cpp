#include "widgets/PinyinFirstLetter.h"

#include <cstddef>

#include "widgets/PinyinLetterTable.h"

char PinyinFirstLetter(char16_t unit) {
  using namespace pinyin_letter_table;
  if (unit < kFirst) return '#';
  const auto index = static_cast<std::size_t>(unit - kFirst);
  return index < kLetterCount ? kLetters[index] : '#';
}

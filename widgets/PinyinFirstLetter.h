#pragma once

// The lowercase pinyin initial of an ideograph from U+4E00 to U+9FA5, and '#' for every other
// UTF-16 code unit (so a character outside the Basic Multilingual Plane gives two '#').
char PinyinFirstLetter(char16_t unit);

#include "app/VersionNumber.h"

#include <algorithm>

#include "core/text/NumberText.h"

VersionNumber::VersionNumber(std::string_view text) {
  while (true) {
    const std::size_t dot = text.find('.');
    // A sign is no part of a version number.
    parts_.push_back(std::max(0, NumberText::integerValue(text.substr(0, dot))));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  // Trailing zero parts say nothing: 2.0 is 2.
  while (!parts_.empty() && parts_.back() == 0) parts_.pop_back();
}

bool VersionNumber::isNewer(std::string_view candidate, std::string_view current) {
  return VersionNumber(current) < VersionNumber(candidate);
}

bool operator<(const VersionNumber& left, const VersionNumber& right) {
  // With trailing zeros gone, a missing part compares as 0 through the shorter length.
  return std::lexicographical_compare(left.parts_.begin(), left.parts_.end(), right.parts_.begin(), right.parts_.end());
}

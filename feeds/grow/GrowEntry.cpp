#include "feeds/grow/GrowEntry.h"

#include <cstdlib>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"

namespace {

// A blank measure is not given; a given one is a plain number within the bounds.
bool isValidMeasure(const std::string& text, double lowest, double highest) {
  if (FuncPublic::isEmpty(text)) return true;
  if (!FuncPublic::checkPureFloat(text)) return false;
  // strtod, not stod: an exponent out of range gives infinity here rather than an exception.
  const double value = std::strtod(text.c_str(), nullptr);
  return value >= lowest && value <= highest;
}

}  // namespace

std::size_t GrowEntry::length(std::string_view text) { return Utf8Text::utf16Length(text); }

std::string GrowEntry::trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

FormCheck GrowEntry::check(std::size_t photos) const {
  const bool noText = FuncPublic::isEmpty(content);
  if (!noText && length(content) > maxLength) return formRefusal(tooLongMessage);
  if (noText && photos == 0) return formRefusal(emptyMessage);
  if (!isValidMeasure(height, 50, 190)) return formRefusal(badHeightMessage);
  if (!isValidMeasure(weight, 5, 90)) return formRefusal(badWeightMessage);
  return {};
}

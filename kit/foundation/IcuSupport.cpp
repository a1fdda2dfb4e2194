/*
 * Bridges kit strings and ICU: converts UTF-8 to and from ICU's UnicodeString, and builds time
 * zones from ids, where an empty id means the device's zone.
 */
#include "kit/foundation/IcuSupport.h"

#include "kit/foundation/TimeZone.h"

namespace kit::icu_support {

std::string resolvedZoneId(const std::string& id) { return id.empty() ? TimeZone::defaultId() : id; }

std::unique_ptr<icu::TimeZone> makeTimeZone(const std::string& id) {
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(resolvedZoneId(id))));
}

icu::UnicodeString toUnicode(std::string_view text) {
  // The length is narrowed to int32_t, the size type ICU's StringPiece takes.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace kit::icu_support

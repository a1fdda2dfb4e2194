/*
 * Formats and parses dates through one ICU SimpleDateFormat that uses Chinese (China) locale data.
 * The pattern and zone are kept as strings, and changing either one rebuilds the whole formatter.
 */
#include "kit/foundation/DateFormatter.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>

#include <stdexcept>

#include "kit/foundation/IcuSupport.h"

namespace kit {

using icu_support::kMillisecondsPerSecond;

struct DateFormatter::Impl {
  std::unique_ptr<icu::SimpleDateFormat> format;
};

DateFormatter::DateFormatter(std::string pattern, std::string timeZoneId)
    : pattern_(std::move(pattern)), timeZoneId_(std::move(timeZoneId)), impl_(std::make_unique<Impl>()) {
  rebuild();
}

DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::rebuild() {
  UErrorCode status = U_ZERO_ERROR;
  // The format is built in a local and moved into impl_ only after the pattern is accepted and the
  // zone adopted. Strict parsing rejects fields such as day 30 of February.
  auto format =
      std::make_unique<icu::SimpleDateFormat>(icu_support::toUnicode(pattern_), icu::Locale("zh", "CN"), status);
  if (U_FAILURE(status)) throw std::invalid_argument("DateFormatter: bad pattern \"" + pattern_ + "\"");
  format->adoptTimeZone(icu_support::makeTimeZone(timeZoneId_).release());
  format->setLenient(false);
  impl_->format = std::move(format);
}

std::string DateFormatter::stringFromDate(Date date) const {
  icu::UnicodeString text;
  // ICU takes milliseconds, hence the scaling.
  impl_->format->format(date * kMillisecondsPerSecond, text);
  return icu_support::toUtf8(text);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
  const icu::UnicodeString unicode = icu_support::toUnicode(text);
  icu::ParsePosition position(0);
  const UDate parsed = impl_->format->parse(unicode, position);
  // All of the text must be consumed: with pattern "yyyy-MM-dd", the text "2024-01-05x" stops at
  // index 10 of 11 and gives nothing.
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) return std::nullopt;
  return parsed / kMillisecondsPerSecond;
}

void DateFormatter::setDateFormat(std::string pattern) {
  pattern_ = std::move(pattern);
  rebuild();
}

void DateFormatter::setTimeZone(std::string timeZoneId) {
  timeZoneId_ = std::move(timeZoneId);
  rebuild();
}

}  // namespace kit

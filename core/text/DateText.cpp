/*
 * Turns server date values into the texts screens show. A value is first written out as text, read
 * with the day or the day-and-time pattern, and then written again with a pattern or as a relative
 * phrase. Blank values, and texts the pattern cannot read, give an empty text or "未知" instead of a
 * date. Each formatter is made for its call, and "now" comes from the main run loop.
 */
#include "core/text/DateText.h"

#include <array>
#include <cstdio>

#include "core/text/Utf8Text.h"
#include "core/text/ValueDescription.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/RunLoop.h"

namespace {

constexpr const char* kDay = "yyyy-MM-dd";
constexpr const char* kDayAndTime = "yyyy-MM-dd HH:mm:ss";

bool isBlank(const kit::Value& value) {
  // Only null and white-space text count as blank; a number goes on to be written out and read.
  return value.is_null() || (value.is_string() && Utf8Text::isBlank(value.get_ref<const std::string&>()));
}

// The first `count` characters of a text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < text.size() && taken < count; ++taken) {
    // Steps past one lead byte and its continuation bytes (10xxxxxx), so a cut never splits a
    // character.
    do ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  }
  return text.substr(0, at);
}

std::string format(const char* pattern, kit::Date date) { return kit::DateFormatter(pattern).stringFromDate(date); }

}  // namespace

std::string DateText::strToDate(const kit::Value& date, const std::string& outputFormat) {
  if (isBlank(date)) return {};
  std::string text = ValueDescription::of(date);
  // A text over 20 characters keeps its first 19, the length of "yyyy-MM-dd HH:mm:ss": "2015-03-05
  // 08:09:10.0" becomes "2015-03-05 08:09:10".
  if (Utf8Text::length(text) > 20) text = firstCharacters(text, 19);
  const char* pattern = Utf8Text::length(text) <= 10 ? kDay : kDayAndTime;
  const auto parsed = kit::DateFormatter(pattern).dateFromString(text);
  if (!parsed) return {};
  return kit::DateFormatter(outputFormat.empty() ? kDay : outputFormat).stringFromDate(*parsed);
}

std::string DateText::prettyDate(const kit::Value& date) {
  if (isBlank(date)) return "未知";
  const auto then = kit::DateFormatter(kDayAndTime).dateFromString(ValueDescription::of(date));
  if (!then) return "未知";
  const kit::Date now = kit::RunLoop::main().now();
  const double seconds = now - *then;
  std::array<char, 64> text{};
  // Anything at most a minute ago reads "刚刚", including a date in the future; 150 seconds gives
  // "2分钟前", with the minutes cut down.
  if (seconds <= 60) return "刚刚";
  if (seconds <= 3600) {
    std::snprintf(text.data(), text.size(), "%d分钟前", static_cast<int>(seconds / 60));
    return text.data();
  }
  const kit::Calendar calendar;
  if (seconds <= 86400) {
    if (calendar.isSameDay(*then, now)) {
      // Hours are rounded, so 5000 seconds on the same day give "1小时前"; within a day but on
      // another calendar day, the text is "昨天" and the time.
      std::snprintf(text.data(), text.size(), "%.0f小时前", seconds / 3600);
      return text.data();
    }
    return "昨天 " + format("HH:mm", *then);
  }
  if (calendar.components(*then).year == calendar.components(now).year) return format("MM-dd HH:mm", *then);
  return format(kDay, *then);
}

std::string DateText::week(const kit::Value& date) {
  static constexpr std::array<const char*, 7> kNames = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  const auto day = kit::DateFormatter(kDay).dateFromString(ValueDescription::of(date));
  // An unreadable date has no weekday and takes the first name, as weekday 0 always has.
  const int weekday = day ? kit::Calendar().weekday(*day) : 0;
  return kNames[weekday < 1 || weekday > 7 ? 0 : weekday - 1];
}

std::string DateText::today() { return format(kDay, kit::RunLoop::main().now()); }

std::string DateText::timestamp() {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.f", kit::RunLoop::main().now());
  return text.data();
}

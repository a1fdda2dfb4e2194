#pragma once

// Conversions shared by the ICU-backed date classes; not part of the public kit.

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace kit::icu_support {

constexpr double kMillisecondsPerSecond = 1000.0;

// `id` empty: the device's zone (TimeZone::defaultId()).
std::unique_ptr<icu::TimeZone> makeTimeZone(const std::string& id);
std::string resolvedZoneId(const std::string& id);

icu::UnicodeString toUnicode(std::string_view text);
std::string toUtf8(const icu::UnicodeString& text);

}  // namespace kit::icu_support

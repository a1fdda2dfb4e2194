#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "server/store/SchoolRecords.h"

namespace school {

// The values a number field of a request may take, both ends included.
struct NumberRange {
  long long least = 0;
  long long most = std::numeric_limits<long long>::max();
};

// No list of this service comes near so many pages; a larger page is a made-up request.
inline constexpr long long kMostPages = 1'000'000;

inline constexpr NumberRange kAnyNumber{std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
inline constexpr NumberRange kRecordIds{1, std::numeric_limits<RecordId>::max()};
// Where a feed read by cursor goes on: 0 for its start, else the last record id shown.
inline constexpr NumberRange kCursors{0, std::numeric_limits<RecordId>::max()};
// A moment in whole seconds since 1970, up to the end of the year 9999.
inline constexpr NumberRange kTimes{0, 253'402'300'799};

// Every number a request names is read here: decimal digits with a "-" only before them, no
// blanks, and within the field's range. What does not fit is refused, never wrapped or cut.
std::optional<long long> requestNumber(std::string_view text, NumberRange range);

inline std::optional<RecordId> recordIdFrom(std::string_view text) { return requestNumber(text, kRecordIds); }
// A page number; most lists count their pages from 1, a few from 0.
inline std::optional<long long> pageNumberFrom(std::string_view text, long long firstPage = 1) {
  return requestNumber(text, {firstPage, kMostPages});
}

}  // namespace school

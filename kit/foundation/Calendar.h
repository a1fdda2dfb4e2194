#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Date.h"

namespace kit {

// A date split into its parts in one time zone. Months are 1-12, weekday 1 (Sunday) to 7.
struct DateComponents {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // filled by Calendar::components, ignored by Calendar::date
  friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// The Gregorian calendar over ICU in a time zone (the device's by default). Not for sharing
// between threads.
class Calendar {
 public:
  explicit Calendar(std::string timeZoneId = {});
  ~Calendar();
  Calendar(Calendar&&) noexcept;
  Calendar& operator=(Calendar&&) noexcept;

  DateComponents components(Date date) const;
  Date date(const DateComponents& components) const;  // out-of-range parts roll over

  int weekday(Date date) const;
  int daysInMonth(Date date) const;
  int daysInMonth(int year, int month) const;
  // Weekday of the first day of `date`'s month.
  int firstWeekdayOfMonth(Date date) const;
  int firstWeekdayOfMonth(int year, int month) const;

  // The day clamps to the new month's length (31 March minus one month is the end of February).
  Date addingMonths(Date date, int months) const;
  // By calendar day, keeping the wall-clock time across daylight-saving changes.
  Date addingDays(Date date, int days) const;
  Date startOfDay(Date date) const;
  bool isSameDay(Date a, Date b) const;

  const std::string& timeZoneId() const { return timeZoneId_; }

 private:
  struct Impl;

  std::string timeZoneId_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit

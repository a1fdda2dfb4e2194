/*
 * Wraps a single ICU GregorianCalendar in one time zone. Every query, const or not, first sets
 * that calendar's time or fields and then reads them back, so all calls share and overwrite its
 * state. Dates are seconds while ICU works in milliseconds, so Impl converts both ways. Any ICU
 * failure surfaces as a std::runtime_error naming the error.
 */
#include "kit/foundation/Calendar.h"

#include <unicode/gregocal.h>

#include <stdexcept>

#include "kit/foundation/IcuSupport.h"

namespace kit {

using icu_support::kMillisecondsPerSecond;

struct Calendar::Impl {
  std::unique_ptr<icu::GregorianCalendar> calendar;

  icu::GregorianCalendar& at(Date date) {
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date * kMillisecondsPerSecond, status);
    check(status);
    return *calendar;
  }
  int get(UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    const int value = calendar->get(field, status);
    check(status);
    return value;
  }
  Date time() {
    UErrorCode status = U_ZERO_ERROR;
    const UDate time = calendar->getTime(status);
    check(status);
    return time / kMillisecondsPerSecond;
  }
  void add(UCalendarDateFields field, int amount) {
    UErrorCode status = U_ZERO_ERROR;
    calendar->add(field, amount, status);
    check(status);
  }
  static void check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string("Calendar: ") + u_errorName(status));
  }
};

Calendar::Calendar(std::string timeZoneId) : timeZoneId_(std::move(timeZoneId)), impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the released zone. Making Sunday the first day of the week
  // affects week-based fields, not the 1 (Sunday) to 7 numbering of UCAL_DAY_OF_WEEK.
  impl_->calendar = std::make_unique<icu::GregorianCalendar>(icu_support::makeTimeZone(timeZoneId_).release(), status);
  Impl::check(status);
  impl_->calendar->setFirstDayOfWeek(UCAL_SUNDAY);
}

Calendar::~Calendar() = default;
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

DateComponents Calendar::components(Date date) const {
  impl_->at(date);
  // EXTENDED_YEAR counts years before 1 as 0, -1 and so on, instead of restarting in an earlier
  // era. ICU months are 0-based, hence the +1.
  return DateComponents{
      .year = impl_->get(UCAL_EXTENDED_YEAR),
      .month = impl_->get(UCAL_MONTH) + 1,
      .day = impl_->get(UCAL_DATE),
      .hour = impl_->get(UCAL_HOUR_OF_DAY),
      .minute = impl_->get(UCAL_MINUTE),
      .second = impl_->get(UCAL_SECOND),
      .weekday = impl_->get(UCAL_DAY_OF_WEEK),
  };
}

Date Calendar::date(const DateComponents& parts) const {
  icu::GregorianCalendar& calendar = *impl_->calendar;
  // clear() drops every field left from the previous time, so milliseconds and any part not set
  // below fall to their defaults rather than leaking in.
  calendar.clear();
  calendar.set(UCAL_EXTENDED_YEAR, parts.year);
  calendar.set(UCAL_MONTH, parts.month - 1);
  calendar.set(UCAL_DATE, parts.day);
  calendar.set(UCAL_HOUR_OF_DAY, parts.hour);
  calendar.set(UCAL_MINUTE, parts.minute);
  calendar.set(UCAL_SECOND, parts.second);
  return impl_->time();
}

int Calendar::weekday(Date date) const {
  impl_->at(date);
  return impl_->get(UCAL_DAY_OF_WEEK);
}

int Calendar::daysInMonth(Date date) const {
  UErrorCode status = U_ZERO_ERROR;
  const int days = impl_->at(date).getActualMaximum(UCAL_DAY_OF_MONTH, status);
  Impl::check(status);
  return days;
}

int Calendar::daysInMonth(int year, int month) const {
  return daysInMonth(date({.year = year, .month = month, .day = 1}));
}

int Calendar::firstWeekdayOfMonth(Date date) const {
  const DateComponents parts = components(date);
  return firstWeekdayOfMonth(parts.year, parts.month);
}

int Calendar::firstWeekdayOfMonth(int year, int month) const {
  // Noon keeps the moment well inside the month's first day.
  return weekday(date({.year = year, .month = month, .day = 1, .hour = 12}));
}

Date Calendar::addingMonths(Date date, int months) const {
  impl_->at(date);
  impl_->add(UCAL_MONTH, months);  // ICU pins the day to the new month's last day
  return impl_->time();
}

Date Calendar::addingDays(Date date, int days) const {
  impl_->at(date);
  impl_->add(UCAL_DATE, days);
  return impl_->time();
}

Date Calendar::startOfDay(Date date) const {
  const DateComponents parts = components(date);
  // this-> is needed because the parameter named date hides the method.
  return this->date({.year = parts.year, .month = parts.month, .day = parts.day});
}

bool Calendar::isSameDay(Date a, Date b) const {
  const DateComponents first = components(a);
  const DateComponents second = components(b);
  // Days are compared in this calendar's zone: 23:30 and 00:30 an hour later fall on different
  // days.
  return first.year == second.year && first.month == second.month && first.day == second.day;
}

}  // namespace kit

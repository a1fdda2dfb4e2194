/*
 * Keeps the week a schedule screen shows and merges network replies into it and into the week
 * cache. showWeek moves to a week and loads its cached copy. takeReply later caches a reply under
 * the week it asked for, and replaces what is shown only if that week is still the one on screen.
 */
#include "schoolday/week/WeekSchedule.h"

#include <optional>

#include "schoolday/week/SchoolWeekApi.h"
#include "schoolday/week/WeekCache.h"

bool WeekSchedule::showWeek(long offset) {
  page_ = offset;
  // Rows are cleared first, so a week with no cache shows nothing instead of the previous week;
  // monDay_ and type_ keep their old values then.
  rows_ = kit::Value::array();
  if (const auto cached = cache_.find(offset)) {
    CachedWeek week = CachedWeek::from(*cached);
    rows_ = std::move(week.rows);
    monDay_ = std::move(week.monday);
    type_ = week.flag;
  }
  return !rows_.empty();
}

std::size_t WeekSchedule::rowCount() const {
  if (rows_.empty()) return 0;
  // A picture week draws exactly one row, however many entries it has.
  return isPictureWeek() ? 1 : rows_.size();
}

bool WeekSchedule::takeReply(long offset, const kit::Value& reply) {
  // The reply is compared with the week shown when it arrives, so a reply for a week already left
  // is only cached.
  const bool shown = offset == page_;
  std::optional<PublishedWeek> week = SchoolWeekApi::publishedWeek(reply);
  if (!week) return shown;  // nothing published keeps what is shown
  kit::Value rows;
  if (week->type == dayRowsType) {
    rows = std::move(week->dayRows);
  } else if (week->type == picturesType) {
    rows = std::move(week->entries);
  } else if (shown) {
    rows = rows_;  // an unknown layout keeps the rows shown, drawn as day rows
  } else {
    // An unknown layout for a week no longer shown is neither cached nor shown.
    return false;
  }
  // Empty rows are not saved, so any earlier cached copy of the week survives an empty reply.
  if (!rows.empty()) cache_.save(rows, offset, week->type);
  if (shown) {
    monDay_ = std::move(week->monday);
    type_ = week->type;
    rows_ = std::move(rows);
  }
  return shown;
}

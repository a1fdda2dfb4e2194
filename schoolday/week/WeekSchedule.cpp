#include "schoolday/week/WeekSchedule.h"

#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "schoolday/week/WeekCache.h"

namespace {

constexpr long kDayRows = 0;
constexpr long kPictures = 1;

}  // namespace

bool WeekSchedule::showWeek(long offset) {
  page_ = offset;
  rows_ = kit::Value::array();
  if (const auto cached = cache_.find(offset)) {
    CachedWeek week = CachedWeek::from(*cached);
    rows_ = std::move(week.rows);
    monDay_ = std::move(week.monday);
    type_ = week.flag;
  }
  return !rows_.empty();
}

bool WeekSchedule::takeReply(long offset, const kit::Value& reply) {
  const bool shown = offset == page_;
  const kit::Value data = FuncPublic::objToArray(reply.value("data", kit::Value()));
  if (data.empty()) return shown;  // nothing published keeps what is shown
  const kit::Value& first = data.front();
  const long type = std::strtol(FuncPublic::objTostr(first.value("type", kit::Value())).c_str(), nullptr, 10);
  kit::Value rows;
  if (type == kDayRows) {
    rows = FuncPublic::objToArray(first.value("date", kit::Value()));
  } else if (type == kPictures) {
    rows = data;
  } else if (shown) {
    rows = rows_;  // an unknown layout keeps the rows shown, drawn as day rows
  } else {
    return false;
  }
  if (!rows.empty()) cache_.save(rows, offset, type);
  if (shown) {
    monDay_ = FuncPublic::objTostr(first.value("mon_date", kit::Value()));
    type_ = type;
    rows_ = std::move(rows);
  }
  return shown;
}

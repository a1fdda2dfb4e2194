/*
 * Stores and finds cached schedule weeks in the default data store, keyed by the Monday of a week
 * counted from the current time. Each row holds the week's content, its layout flag, its Sunday
 * and the user id. save and byPage both work out the Monday and Sunday from now, so an offset
 * means the same week for both only within one calendar week. CachedWeek::from turns a found row
 * into what the screens show.
 */
#include "schoolday/week/WeekCache.h"

#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/RunLoop.h"
#include "schoolday/week/WeekDays.h"

kit::EntityDescription WeekCache::describe(const char* entityName) {
  using kit::AttributeType;
  return kit::EntityDescription(entityName,
                                {{"content", AttributeType::transformable},
                                 {"start_time", AttributeType::text},
                                 {"end_time", AttributeType::text},
                                 {"flag", AttributeType::integer64},
                                 {"mr_user", AttributeType::text}},
                                {{{"start_time"}}});
}

void WeekCache::save(const kit::Value& rows, long offset, long flag) const {
  auto& store = kit::Store::defaultStore();
  const double today = kit::RunLoop::main().now();
  const std::string monday = WeekDays::weekMonDay(today, offset);
  // The lookup matches on the Monday alone, not the user, so the device keeps one row per week and
  // the last user who saved it owns it.
  auto row = store.findFirst(entity_, {"start_time == %@", monday});
  if (!row) row = store.insert(entity_);
  row->setValue("content", rows);
  row->setInteger("flag", flag);
  row->setText("start_time", monday);
  row->setText("end_time", WeekDays::weekSunDay(today, offset));
  // Writing mr_user hands the row to the current user. byPage filters on it, so one user never
  // reads another's week.
  row->setText("mr_user", UserData::getUserID());
  store.saveOrKeepPending();
}

std::shared_ptr<kit::Row> WeekCache::byPage(long offset) const {
  const double today = kit::RunLoop::main().now();
  // Matching on the Monday, the Sunday and the user finds only a row saved by this user for this
  // exact week.
  return kit::Store::defaultStore().findFirst(
      entity_, {"start_time=%@ and end_time=%@ and mr_user = %@", WeekDays::weekMonDay(today, offset),
                WeekDays::weekSunDay(today, offset), UserData::getUserID()});
}

CachedWeek CachedWeek::from(const kit::Row& row) {
  CachedWeek week;
  const kit::Value content = row.value("content");
  // Content that is not a list leaves rows as the empty list, so WeekSchedule::showWeek reports no
  // cached copy.
  if (content.is_array()) week.rows = content;
  week.monday = row.text("start_time");
  week.flag = static_cast<long>(row.integer("flag"));
  return week;
}

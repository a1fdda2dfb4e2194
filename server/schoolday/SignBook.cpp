/*
 * Keeps the attendance records in five tables through SchoolDatabase: gate signs, card swipes,
 * leave requests, pickup reports and day remarks. Each table's field-to-column mapping is built
 * once in a function-local static and shared by tables(), the queries and the inserts. Reads run
 * inside database_.read and writes inside database_.write. Paged lists fetch all matching rows of
 * one child and cut the page out in memory with pageOf. Day bounds are compared as texts, which
 * holds because days are stored as "yyyy-MM-dd".
 */
#include "server/schoolday/SignBook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/routing/PageSlice.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

// The column groups in the last argument match the queries below: kid_id with day for one child's
// span, and day alone for firstSignInsOn across all children.
const RecordTable<GateSign>& signTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  // A function-local static is initialized once, on first call, with thread-safe initialization,
  // and every later caller gets the same table.
  static const RecordTable<GateSign> table(
      "GateSign",
      {integer("kid_id", &GateSign::kidId), text("day", &GateSign::day), text("categ", &GateSign::categ),
       wholeSeconds("at", &GateSign::at), text("pic", &GateSign::pic)},
      {{{"kid_id", "day"}}, {{"day"}}});
  return table;
}

const RecordTable<CardSwipe>& swipeTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  static const RecordTable<CardSwipe> table(
      "CardSwipe",
      {integer("kid_id", &CardSwipe::kidId), text("day", &CardSwipe::day), wholeSeconds("at", &CardSwipe::at),
       text("card_no", &CardSwipe::cardNo), text("pic", &CardSwipe::pic)},
      {{{"kid_id", "day"}}});
  return table;
}

const RecordTable<LeaveRequest>& leaveTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  static const RecordTable<LeaveRequest> table(
      "LeaveRequest",
      {integer("id", &LeaveRequest::id), integer("kid_id", &LeaveRequest::kidId),
       integer("parent_id", &LeaveRequest::parentId), wholeSeconds("added_at", &LeaveRequest::addedAt),
       text("content", &LeaveRequest::content), text("start_day", &LeaveRequest::startDay),
       text("end_day", &LeaveRequest::endDay), integer("state", &LeaveRequest::state, AttributeType::integer32),
       text("teacher_name", &LeaveRequest::teacherName)},
      {{{"id"}}, {{"kid_id"}}});
  return table;
}

const RecordTable<PickupReport>& pickupTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  static const RecordTable<PickupReport> table(
      "PickupReport",
      {integer("id", &PickupReport::id), integer("kid_id", &PickupReport::kidId),
       integer("parent_id", &PickupReport::parentId), wholeSeconds("added_at", &PickupReport::addedAt),
       text("day", &PickupReport::day), text("content", &PickupReport::content),
       text("instead_man", &PickupReport::insteadMan), text("instead_tel", &PickupReport::insteadTel),
       integer("need_confirm", &PickupReport::needConfirm, AttributeType::integer32),
       integer("state", &PickupReport::state, AttributeType::integer32),
       text("teacher_name", &PickupReport::teacherName), text("confirm_pic", &PickupReport::confirmPic)},
      {{{"id"}}, {{"kid_id", "day"}}});
  return table;
}

const RecordTable<DayRemark>& remarkTable() {
  using record_fields::integer, record_fields::text;
  static const RecordTable<DayRemark> table(
      "DayRemark", {integer("kid_id", &DayRemark::kidId), text("day", &DayRemark::day), text("text", &DayRemark::text)},
      {{{"kid_id", "day"}}});
  return table;
}

// A child's lists are a few hundred rows at most: a page (counted from 1) is cut from the whole list.
template <typename Record>
RecordPage<Record> pageOf(const std::vector<std::shared_ptr<kit::Row>>& rows, long long page,
                          const RecordTable<Record>& table) {
  RecordPage<Record> result;
  const auto slice = PageSlice::of(rows.size(), page, SignBook::kPageSize);
  result.totalPages = slice.totalPages;
  // Only the rows inside the page's slice are converted into records; the rest of the fetched rows
  // are discarded.
  for (auto index = slice.first; index < slice.last; ++index) result.rows.push_back(table.from(*rows[index]));
  return result;
}

}  // namespace

std::vector<const kit::EntityDescription*> SignBook::tables() {
  return {&signTable().description(), &swipeTable().description(), &leaveTable().description(),
          &pickupTable().description(), &remarkTable().description()};
}

SignBook::SignBook(SchoolDatabase& database) : database_(database) {}

SignBook::~SignBook() = default;

bool SignBook::isEmpty() const {
  // Only gate signs are counted, so a book with rows in the other four tables but no signs still
  // counts as empty.
  return database_.read([](kit::Store& store) { return store.count(signTable().description()) == 0; });
}

kit::Result<void> SignBook::insert(const SignSeedData& data) {
  // All five tables are inserted inside one write call, with every new row collected into rows.
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    const auto insertAll = [&](const auto& table, const auto& records) {
      for (const auto& record : records) rows.push_back(table.insert(store, record));
    };
    insertAll(signTable(), data.signs);
    insertAll(swipeTable(), data.swipes);
    insertAll(leaveTable(), data.leaves);
    insertAll(pickupTable(), data.pickups);
    insertAll(remarkTable(), data.remarks);
    // The rows of all five tables go to saveOrDrop together, and its result becomes insert's
    // result.
    return saveOrDrop(store, rows);
  });
}

std::vector<GateSign> SignBook::signsOf(RecordId kidId, const std::string& firstDay, const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    // Both day bounds are inclusive, and the signs come back in order of time, earliest first.
    const auto rows = store.fetch(kit::FetchRequest(signTable().description())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay})
                                      .sortBy("at"));
    return signTable().from(rows);
  });
}

std::vector<GateSign> SignBook::firstSignInsOn(const std::string& day) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(
        kit::FetchRequest(signTable().description()).where({"day == %@ and categ == %@", day, "sign_in"}).sortBy("at"));
    std::vector<GateSign> firsts;
    std::set<RecordId> seen;
    // set::insert reports false for a child already seen, so later sign-ins of the same child are
    // skipped. The result stays in time order across children.
    for (const auto& row : rows) {
      if (seen.insert(row->integer("kid_id")).second) firsts.push_back(signTable().from(*row));
    }
    return firsts;
  });
}

RecordPage<CardSwipe> SignBook::swipesUntil(RecordId kidId, const std::string& lastDay, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(swipeTable().description())
                                      .where({"kid_id == %@ and day <= %@", kidId, lastDay})
                                      .sortBy("at", false));
    // pageOf counts pages from 1, so the card log's page 0 is passed as page 1.
    return pageOf(rows, page + 1, swipeTable());  // the card log counts its pages from 0
  });
}

RecordPage<LeaveRequest> SignBook::leavesOf(RecordId kidId, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows =
        store.fetch(kit::FetchRequest(leaveTable().description()).where({"kid_id == %@", kidId}).sortBy("id", false));
    return pageOf(rows, page, leaveTable());
  });
}

std::vector<LeaveRequest> SignBook::leavesOverlapping(RecordId kidId, const std::string& firstDay,
                                                      const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows =
        store.fetch(kit::FetchRequest(leaveTable().description())
                        .where({"kid_id == %@ and start_day <= %@ and end_day >= %@", kidId, lastDay, firstDay})
                        .sortBy("id", false));
    return leaveTable().from(rows);
  });
}

kit::Result<LeaveRequest> SignBook::addLeave(LeaveRequest leave) {
  // insertWithNextId gives the leave its id inside the same write that stores it, and the stored
  // record is returned.
  return database_.write([&](kit::Store& store) { return insertWithNextId(store, leaveTable(), std::move(leave)); });
}

RecordPage<PickupReport> SignBook::pickupsOf(RecordId kidId, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows =
        store.fetch(kit::FetchRequest(pickupTable().description()).where({"kid_id == %@", kidId}).sortBy("id", false));
    return pageOf(rows, page, pickupTable());
  });
}

std::vector<PickupReport> SignBook::pickupsBetween(RecordId kidId, const std::string& firstDay,
                                                   const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(pickupTable().description())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay})
                                      .sortBy("id", false));
    return pickupTable().from(rows);
  });
}

kit::Result<PickupReport> SignBook::addPickup(PickupReport pickup) {
  return database_.write([&](kit::Store& store) { return insertWithNextId(store, pickupTable(), std::move(pickup)); });
}

std::vector<DayRemark> SignBook::remarksBetween(RecordId kidId, const std::string& firstDay,
                                                const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(remarkTable().description())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay}));
    return remarkTable().from(rows);
  });
}

}  // namespace school

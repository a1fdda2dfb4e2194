#include "server/schoolday/SignBook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/routing/PageSlice.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const kit::EntityDescription& signEntity() {
  static const kit::EntityDescription description("GateSign",
                                                  {{"kid_id", AttributeType::integer64},
                                                   {"day", AttributeType::text},
                                                   {"categ", AttributeType::text},
                                                   {"at", AttributeType::integer64},
                                                   {"pic", AttributeType::text}},
                                                  {{{"kid_id", "day"}}, {{"day"}}});
  return description;
}

const kit::EntityDescription& swipeEntity() {
  static const kit::EntityDescription description("CardSwipe",
                                                  {{"kid_id", AttributeType::integer64},
                                                   {"day", AttributeType::text},
                                                   {"at", AttributeType::integer64},
                                                   {"card_no", AttributeType::text},
                                                   {"pic", AttributeType::text}},
                                                  {{{"kid_id", "day"}}});
  return description;
}

const kit::EntityDescription& leaveEntity() {
  static const kit::EntityDescription description("LeaveRequest",
                                                  {{"id", AttributeType::integer64},
                                                   {"kid_id", AttributeType::integer64},
                                                   {"parent_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"start_day", AttributeType::text},
                                                   {"end_day", AttributeType::text},
                                                   {"state", AttributeType::integer32},
                                                   {"teacher_name", AttributeType::text}},
                                                  {{{"id"}}, {{"kid_id"}}});
  return description;
}

const kit::EntityDescription& pickupEntity() {
  static const kit::EntityDescription description("PickupReport",
                                                  {{"id", AttributeType::integer64},
                                                   {"kid_id", AttributeType::integer64},
                                                   {"parent_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64},
                                                   {"day", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"instead_man", AttributeType::text},
                                                   {"instead_tel", AttributeType::text},
                                                   {"need_confirm", AttributeType::integer32},
                                                   {"state", AttributeType::integer32},
                                                   {"teacher_name", AttributeType::text},
                                                   {"confirm_pic", AttributeType::text}},
                                                  {{{"id"}}, {{"kid_id", "day"}}});
  return description;
}

const kit::EntityDescription& remarkEntity() {
  static const kit::EntityDescription description(
      "DayRemark", {{"kid_id", AttributeType::integer64}, {"day", AttributeType::text}, {"text", AttributeType::text}},
      {{{"kid_id", "day"}}});
  return description;
}

void fill(kit::Row& row, const GateSign& sign) {
  row.setInteger("kid_id", sign.kidId);
  row.setText("day", sign.day);
  row.setText("categ", sign.categ);
  row.setInteger("at", wholeSeconds(sign.at));
  row.setText("pic", sign.pic);
}

void fill(kit::Row& row, const CardSwipe& swipe) {
  row.setInteger("kid_id", swipe.kidId);
  row.setText("day", swipe.day);
  row.setInteger("at", wholeSeconds(swipe.at));
  row.setText("card_no", swipe.cardNo);
  row.setText("pic", swipe.pic);
}

void fill(kit::Row& row, const LeaveRequest& leave) {
  row.setInteger("id", leave.id);
  row.setInteger("kid_id", leave.kidId);
  row.setInteger("parent_id", leave.parentId);
  row.setInteger("added_at", wholeSeconds(leave.addedAt));
  row.setText("content", leave.content);
  row.setText("start_day", leave.startDay);
  row.setText("end_day", leave.endDay);
  row.setInteger("state", leave.state);
  row.setText("teacher_name", leave.teacherName);
}

void fill(kit::Row& row, const PickupReport& pickup) {
  row.setInteger("id", pickup.id);
  row.setInteger("kid_id", pickup.kidId);
  row.setInteger("parent_id", pickup.parentId);
  row.setInteger("added_at", wholeSeconds(pickup.addedAt));
  row.setText("day", pickup.day);
  row.setText("content", pickup.content);
  row.setText("instead_man", pickup.insteadMan);
  row.setText("instead_tel", pickup.insteadTel);
  row.setInteger("need_confirm", pickup.needConfirm ? 1 : 0);
  row.setInteger("state", pickup.state);
  row.setText("teacher_name", pickup.teacherName);
  row.setText("confirm_pic", pickup.confirmPic);
}

void fill(kit::Row& row, const DayRemark& remark) {
  row.setInteger("kid_id", remark.kidId);
  row.setText("day", remark.day);
  row.setText("text", remark.text);
}

GateSign signFrom(const kit::Row& row) {
  return {row.integer("kid_id"), row.text("day"), row.text("categ"), static_cast<double>(row.integer("at")),
          row.text("pic")};
}

CardSwipe swipeFrom(const kit::Row& row) {
  return {row.integer("kid_id"), row.text("day"), static_cast<double>(row.integer("at")), row.text("card_no"),
          row.text("pic")};
}

LeaveRequest leaveFrom(const kit::Row& row) {
  LeaveRequest leave;
  leave.id = row.integer("id");
  leave.kidId = row.integer("kid_id");
  leave.parentId = row.integer("parent_id");
  leave.addedAt = static_cast<double>(row.integer("added_at"));
  leave.content = row.text("content");
  leave.startDay = row.text("start_day");
  leave.endDay = row.text("end_day");
  leave.state = static_cast<int>(row.integer("state"));
  leave.teacherName = row.text("teacher_name");
  return leave;
}

PickupReport pickupFrom(const kit::Row& row) {
  PickupReport pickup;
  pickup.id = row.integer("id");
  pickup.kidId = row.integer("kid_id");
  pickup.parentId = row.integer("parent_id");
  pickup.addedAt = static_cast<double>(row.integer("added_at"));
  pickup.day = row.text("day");
  pickup.content = row.text("content");
  pickup.insteadMan = row.text("instead_man");
  pickup.insteadTel = row.text("instead_tel");
  pickup.needConfirm = row.integer("need_confirm") != 0;
  pickup.state = static_cast<int>(row.integer("state"));
  pickup.teacherName = row.text("teacher_name");
  pickup.confirmPic = row.text("confirm_pic");
  return pickup;
}

DayRemark remarkFrom(const kit::Row& row) { return {row.integer("kid_id"), row.text("day"), row.text("text")}; }

template <typename Record, typename Convert>
std::vector<Record> all(const std::vector<std::shared_ptr<kit::Row>>& rows, Convert convert) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(convert(*row));
  return records;
}

// A child's lists are a few hundred rows at most: a page (counted from 1) is cut from the whole list.
template <typename Record, typename Convert>
RecordPage<Record> pageOf(const std::vector<std::shared_ptr<kit::Row>>& rows, long long page, Convert convert) {
  RecordPage<Record> result;
  const auto slice = PageSlice::of(rows.size(), page, SignBook::kPageSize);
  result.totalPages = slice.totalPages;
  for (auto index = slice.first; index < slice.last; ++index) result.rows.push_back(convert(*rows[index]));
  return result;
}

template <typename Record>
std::optional<Record> insertOne(kit::Store& store, const kit::EntityDescription& entity, Record record) {
  record.id = nextId(store, entity);
  const auto row = store.insert(entity);
  fill(*row, record);
  if (store.save()) return record;
  store.deleteRow(row);  // an unsaved row must not ride on a later save
  return std::nullopt;
}

}  // namespace

std::vector<const kit::EntityDescription*> SignBook::tables() {
  return {&signEntity(), &swipeEntity(), &leaveEntity(), &pickupEntity(), &remarkEntity()};
}

SignBook::SignBook(SchoolDatabase& database) : database_(database) {}

SignBook::~SignBook() = default;

bool SignBook::isEmpty() const {
  return database_.read([](kit::Store& store) { return store.count(signEntity()) == 0; });
}

bool SignBook::insert(const SignSeedData& data) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    const auto insertAll = [&](const kit::EntityDescription& entity, const auto& records) {
      for (const auto& record : records) {
        rows.push_back(store.insert(entity));
        fill(*rows.back(), record);
      }
    };
    insertAll(signEntity(), data.signs);
    insertAll(swipeEntity(), data.swipes);
    insertAll(leaveEntity(), data.leaves);
    insertAll(pickupEntity(), data.pickups);
    insertAll(remarkEntity(), data.remarks);
    if (store.save()) return true;
    for (const auto& row : rows) store.deleteRow(row);
    return false;
  });
}

std::vector<GateSign> SignBook::signsOf(RecordId kidId, const std::string& firstDay, const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(signEntity())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay})
                                      .sortBy("at"));
    return all<GateSign>(rows, signFrom);
  });
}

std::vector<GateSign> SignBook::firstSignInsOn(const std::string& day) const {
  return database_.read([&](kit::Store& store) {
    const auto rows =
        store.fetch(kit::FetchRequest(signEntity()).where({"day == %@ and categ == %@", day, "sign_in"}).sortBy("at"));
    std::vector<GateSign> firsts;
    std::set<RecordId> seen;
    for (const auto& row : rows) {
      if (seen.insert(row->integer("kid_id")).second) firsts.push_back(signFrom(*row));
    }
    return firsts;
  });
}

RecordPage<CardSwipe> SignBook::swipesUntil(RecordId kidId, const std::string& lastDay, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(
        kit::FetchRequest(swipeEntity()).where({"kid_id == %@ and day <= %@", kidId, lastDay}).sortBy("at", false));
    return pageOf<CardSwipe>(rows, page + 1, swipeFrom);  // the card log counts its pages from 0
  });
}

RecordPage<LeaveRequest> SignBook::leavesOf(RecordId kidId, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(leaveEntity()).where({"kid_id == %@", kidId}).sortBy("id", false));
    return pageOf<LeaveRequest>(rows, page, leaveFrom);
  });
}

std::vector<LeaveRequest> SignBook::leavesOverlapping(RecordId kidId, const std::string& firstDay,
                                                      const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows =
        store.fetch(kit::FetchRequest(leaveEntity())
                        .where({"kid_id == %@ and start_day <= %@ and end_day >= %@", kidId, lastDay, firstDay})
                        .sortBy("id", false));
    return all<LeaveRequest>(rows, leaveFrom);
  });
}

std::optional<LeaveRequest> SignBook::addLeave(LeaveRequest leave) {
  return database_.write([&](kit::Store& store) { return insertOne(store, leaveEntity(), std::move(leave)); });
}

RecordPage<PickupReport> SignBook::pickupsOf(RecordId kidId, long long page) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(pickupEntity()).where({"kid_id == %@", kidId}).sortBy("id", false));
    return pageOf<PickupReport>(rows, page, pickupFrom);
  });
}

std::vector<PickupReport> SignBook::pickupsBetween(RecordId kidId, const std::string& firstDay,
                                                   const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(pickupEntity())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay})
                                      .sortBy("id", false));
    return all<PickupReport>(rows, pickupFrom);
  });
}

std::optional<PickupReport> SignBook::addPickup(PickupReport pickup) {
  return database_.write([&](kit::Store& store) { return insertOne(store, pickupEntity(), std::move(pickup)); });
}

std::vector<DayRemark> SignBook::remarksBetween(RecordId kidId, const std::string& firstDay,
                                                const std::string& lastDay) const {
  return database_.read([&](kit::Store& store) {
    const auto rows = store.fetch(kit::FetchRequest(remarkEntity())
                                      .where({"kid_id == %@ and day >= %@ and day <= %@", kidId, firstDay, lastDay}));
    return all<DayRemark>(rows, remarkFrom);
  });
}

}  // namespace school

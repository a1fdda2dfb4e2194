/*
 * Serves the attendance calls under the /Mobilev4/sign paths. Each handler finds the caller's
 * child through childOf, reads that child's records for a day, a month or a page from the
 * SignBook, and turns them into JSON through sign_json. addTo registers all eight routes; every
 * route needs a session, and the router checks the listed required fields before the handler runs.
 * Photo addresses come from a MediaAddresses built from the shared links and the call's time.
 * Leave and pick-up forms are checked by sign_requests, and the handler then fills in the child,
 * parent and time before storing.
 */
#include "server/schoolday/SignRoutes.h"

#include <map>
#include <set>
#include <string>

#include "server/media/MediaAddresses.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestedPage.h"
#include "server/schoolday/SignBook.h"
#include "server/schoolday/SignDays.h"
#include "server/schoolday/SignJson.h"
#include "server/schoolday/SignRequests.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

constexpr const char* kParentsOnly = "只有家长可以查看孩子的接送记录";

// The shared refusal for a date field that sign_days could not parse, used by the month and day
// routes.
kit::Failure<ApiRefusal> badDate() { return refuse(ApiState::badRequest, "日期格式错误"); }

// Builds the paged reply: each row goes through toJson in the page's order, and the page's total
// page count is passed through unchanged.
template <typename Record, typename ToJson>
ApiReply pageReply(const RecordPage<Record>& page, ToJson toJson) {
  kit::Value rows = kit::Value::array();
  for (const auto& record : page.rows) rows.push_back(toJson(record));
  return ApiReply::page(std::move(rows), page.totalPages);
}

// "1" when the child came and left, "0" when only one of them was seen.
std::map<std::string, std::string> flagsByDay(const std::vector<GateSign>& signs) {
  // Collects the categories per day first, so repeated sign-ins on one day count once.
  std::map<std::string, std::set<std::string>> seen;
  for (const auto& sign : signs) seen[sign.day].insert(sign.categ);
  std::map<std::string, std::string> flags;
  // A day with both sign_in and sign_out gets "1", a day with only one of them gets "0", and a day
  // without signs is left out of the map.
  for (const auto& [day, categs] : seen)
    flags[day] = categs.contains("sign_in") && categs.contains("sign_out") ? "1" : "0";
  return flags;
}

}  // namespace

// Only references are kept, so the store, the book and the links must outlive these routes.
SignRoutes::SignRoutes(SchoolStore& store, SignBook& signs, const MediaLinks& links)
    : store_(store), signs_(signs), links_(links) {}

void SignRoutes::addTo(ApiRouter& router) {
  // Each route is bound to this object, so the router must not call a route after this SignRoutes
  // is gone.
  const auto add = [&](const char* path, std::vector<std::string> required,
                       ApiAnswer (SignRoutes::*route)(const ApiCall&)) {
    router.add(std::string("/Mobilev4") + path, Access::session(), std::move(required),
               [this, route](const ApiCall& call) { return (this->*route)(call); });
  };
  add("/sign/lists", {"date"}, &SignRoutes::lists);
  add("/sign/ranklist", {}, &SignRoutes::ranklist);
  add("/sign/detail", {"date"}, &SignRoutes::detail);
  add("/sign/logs", {"date", "page"}, &SignRoutes::logs);
  // The forms' fields are checked by the routes, so that an empty one gets the form's own words.
  add("/sign/addleave", {}, &SignRoutes::addLeave);
  add("/sign/addInstead", {}, &SignRoutes::addInstead);
  add("/sign/leave", {"page"}, &SignRoutes::leaves);
  add("/sign/instead", {"page"}, &SignRoutes::pickups);
}

// Gives nothing for a missing account, a caller who is not a parent, or a parent with no child on
// record; each handler turns that into an empty answer or a refusal.
std::optional<Kid> SignRoutes::childOf(const ApiCall& call) const {
  const auto account = store_.accountById(call.session->accountId);
  if (!account || account->type != UserType::parent) return std::nullopt;
  return store_.kidOfParent(account->id);
}

ApiAnswer SignRoutes::lists(const ApiCall& call) {
  const auto month = sign_days::parseMonth(call.field("date"));
  if (!month) return badDate();
  // The date is checked before the child, so a bad date is refused even for a caller without a
  // child, who otherwise gets an empty array.
  kit::Value days = kit::Value::array();
  const auto child = childOf(call);
  if (!child) return ApiReply::success(std::move(days));
  const std::string first = month->firstDay();
  const std::string last = month->lastDay();
  const auto flags = flagsByDay(signs_.signsOf(child->id, first, last));
  // A day that has anything to show opens the day record, even without a gate sign.
  std::set<std::string> recorded;
  // A leave overlapping the month marks each of its days that fall inside the month; a leave from
  // the 30th of last month to the 2nd marks the 1st and the 2nd.
  for (const auto& leave : signs_.leavesOverlapping(child->id, first, last)) {
    for (int number = 1; number <= month->dayCount(); ++number) {
      const std::string day = month->day(number);
      if (day >= leave.startDay && day <= leave.endDay) recorded.insert(day);
    }
  }
  for (const auto& pickup : signs_.pickupsBetween(child->id, first, last)) recorded.insert(pickup.day);
  for (const auto& remark : signs_.remarksBetween(child->id, first, last)) recorded.insert(remark.day);
  // A gate flag wins over a recorded day, and a day with neither still takes an empty object, so
  // for a parent the array has one entry per day and index 0 is the 1st.
  for (int number = 1; number <= month->dayCount(); ++number) {
    const std::string day = month->day(number);
    const auto flag = flags.find(day);
    if (flag != flags.end()) {
      days.push_back({{"day", day}, {"flag", flag->second}});
    } else if (recorded.contains(day)) {
      days.push_back({{"day", day}, {"flag", ""}});
    } else {
      days.push_back(kit::Value::object());
    }
  }
  return ApiReply::success(std::move(days));
}

ApiAnswer SignRoutes::ranklist(const ApiCall& call) {
  kit::Value ranking = kit::Value::array();
  const auto account = KIT_TRY(callerAccount(store_, call));
  // A parent without a child on record falls back to the account's own class, as every other
  // caller does.
  const auto child = account.type == UserType::parent ? store_.kidOfParent(account.id) : std::nullopt;
  const RecordId classId = child ? child->classId : account.classId;
  if (classId == 0) return ApiReply::success(std::move(ranking));  // the principal has no class of her own
  std::map<RecordId, Kid> classmates;
  // Keyed by id, so sign-ins of children in other classes are skipped; the ranking keeps the order
  // in which firstSignInsOn returns the signs.
  for (auto& kid : store_.kidsOfClass(classId)) classmates.emplace(kid.id, std::move(kid));
  for (const auto& sign : signs_.firstSignInsOn(sign_days::dayOf(call.now))) {
    const auto kid = classmates.find(sign.kidId);
    if (kid == classmates.end()) continue;
    ranking.push_back({{"name", kid->second.name},
                       {"headerpic", kid->second.headerpic},
                       {"sex", kid->second.sex},
                       {"sign_time", sign_json::signTime(sign)}});
  }
  return ApiReply::success(std::move(ranking));
}

ApiAnswer SignRoutes::detail(const ApiCall& call) {
  const auto day = sign_days::parseDay(call.field("date"));
  if (!day) return badDate();
  const auto child = childOf(call);
  if (!child) return refuse(ApiState::badRequest, kParentsOnly);
  // Every gate sign of the day is listed, but only the first pick-up and the first overlapping
  // leave; each is an empty object when there is none, and the remark field is always present,
  // with empty text when there is no remark.
  const MediaAddresses media(links_, call.now);
  kit::Value record = kit::Value::object();
  kit::Value signs = kit::Value::array();
  for (const auto& sign : signs_.signsOf(child->id, *day, *day)) signs.push_back(sign_json::gateSign(sign, media));
  record["sign"] = std::move(signs);
  const auto pickups = signs_.pickupsBetween(child->id, *day, *day);
  record["daijie"] = pickups.empty() ? kit::Value::object() : sign_json::pickup(pickups.front(), media);
  const auto leaves = signs_.leavesOverlapping(child->id, *day, *day);
  record["qingjia"] = leaves.empty() ? kit::Value::object() : sign_json::leave(leaves.front());
  const auto remarks = signs_.remarksBetween(child->id, *day, *day);
  record["buzhu"] = {{"teacher_remark", remarks.empty() ? std::string() : remarks.front().text}};
  return ApiReply::success(std::move(record));
}

ApiAnswer SignRoutes::logs(const ApiCall& call) {
  const auto month = sign_days::parseMonth(call.field("date"));
  if (!month) return badDate();
  // The card log's first page is "0".
  const auto page = KIT_TRY(requestedPage(call, 0));
  const auto child = childOf(call);
  // A caller without a child gets an empty page with no pages rather than a refusal.
  if (!child) return ApiReply::page(kit::Value::array(), 0);
  // The log reads back from the end of the month it is opened on.
  const MediaAddresses media(links_, call.now);
  return pageReply(signs_.swipesUntil(child->id, month->lastDay(), page),
                   [&](const CardSwipe& swipe) { return sign_json::cardSwipe(swipe, media); });
}

ApiAnswer SignRoutes::addLeave(const ApiCall& call) {
  // The child check comes before the form is read, so a caller who is not a parent is refused even
  // when the form is bad.
  const auto child = childOf(call);
  if (!child) return refuse(ApiState::badRequest, "只有家长可以为孩子请假");
  // The days are checked against today's date; the child, parent and time come from the session
  // and the clock, never from the form.
  auto leave = KIT_TRY(sign_requests::leave(call.fields, sign_days::dayOf(call.now)));
  leave.kidId = child->id;
  leave.parentId = call.session->accountId;
  leave.addedAt = call.now;
  const auto stored = signs_.addLeave(std::move(leave));
  // On success the stored record is sent back, including whatever the book filled in when saving.
  if (!stored) return refuseUnsaved();
  return ApiReply::success(sign_json::leave(*stored), "添加成功");
}

ApiAnswer SignRoutes::addInstead(const ApiCall& call) {
  const auto child = childOf(call);
  if (!child) return refuse(ApiState::badRequest, "只有家长可以报备代接");
  auto pickup = KIT_TRY(sign_requests::pickup(call.fields));
  pickup.kidId = child->id;
  pickup.parentId = call.session->accountId;
  pickup.addedAt = call.now;
  // A report is always for the day it is made; the form cannot choose the day.
  pickup.day = sign_days::dayOf(call.now);
  const auto stored = signs_.addPickup(std::move(pickup));
  if (!stored) return refuseUnsaved();
  return ApiReply::success(sign_json::pickup(*stored, MediaAddresses(links_, call.now)), "报备成功");
}

ApiAnswer SignRoutes::leaves(const ApiCall& call) {
  // These lists use requestedPage's default first page, unlike the card log, which passes 0.
  const auto page = KIT_TRY(requestedPage(call));
  const auto child = childOf(call);
  if (!child) return ApiReply::page(kit::Value::array(), 0);
  return pageReply(signs_.leavesOf(child->id, page), sign_json::leave);
}

ApiAnswer SignRoutes::pickups(const ApiCall& call) {
  const auto page = KIT_TRY(requestedPage(call));
  const auto child = childOf(call);
  if (!child) return ApiReply::page(kit::Value::array(), 0);
  const MediaAddresses media(links_, call.now);
  return pageReply(signs_.pickupsOf(child->id, page),
                   [&](const PickupReport& pickup) { return sign_json::pickup(pickup, media); });
}

}  // namespace school

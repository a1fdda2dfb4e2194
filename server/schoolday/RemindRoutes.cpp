/*
 * Serves one user's timed reminders over the shared MailboxBook. addTo registers three
 * session-only routes: lists, delete and add. Each handler uses the calling session's account id,
 * so lists and adds are scoped to that account, and remove passes it to the book along with the
 * reminder id. add checks its fields in the form's order and stops at the first failure. The
 * router's lambdas capture this, so the object must stay alive for as long as the router can
 * dispatch to it.
 */
#include "server/schoolday/RemindRoutes.h"

#include "server/routing/ApiRouter.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/RequestedPage.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxBook.h"
#include "server/schoolday/MailboxFields.h"

namespace school {

RemindRoutes::RemindRoutes(MailboxBook& book) : book_(book) {}

void RemindRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/remind/lists", Access::session(), {"page"},
             [this](const ApiCall& call) { return lists(call); });
  router.add("/Mobilev4/remind/delete", Access::session(), {"remind_id"},
             [this](const ApiCall& call) { return remove(call); });
  // The fields are checked below, so that a missing one gets the form's own words.
  router.add("/Mobilev4/remind/add", Access::session(), [this](const ApiCall& call) { return add(call); });
}

bool RemindRoutes::isTimeOfDay(const std::string& text) {
  const auto digit = [&](std::size_t at, char highest) { return text[at] >= '0' && text[at] <= highest; };
  // The shape and each digit's own range are checked first: hours' first digit 0 to 2, minutes'
  // first digit 0 to 5. Checking text.size() before digit() keeps every index in range.
  if (text.size() != 5 || text[2] != ':' || !digit(0, '2') || !digit(1, '9') || !digit(3, '5') || !digit(4, '9')) {
    return false;
  }
  // The digit checks alone would admit hours 24 to 29. For example, "19:30" passes because '1' <
  // '2', "23:59" passes because '3' <= '3', and "24:00" is refused.
  return text[0] < '2' || text[1] <= '3';
}

ApiAnswer RemindRoutes::lists(const ApiCall& call) {
  const auto page = KIT_TRY(requestedPage(call));
  auto found = book_.reminders(call.session->accountId, page);
  return ApiReply::page(std::move(found.rows), found.totalPages);
}

ApiAnswer RemindRoutes::remove(const ApiCall& call) {
  const auto id = recordIdFrom(call.field("remind_id"));
  // A remind_id that is not a record id takes the same not-found answer as an id the book reports
  // missing.
  switch (id ? book_.removeReminder(*id, call.session->accountId) : Removal::notFound) {
    case Removal::removed:
      // The application shows "data" as the toast.
      return ApiReply::success("删除成功");
    case Removal::notFound: return refuse(ApiState::notFound, "提醒不存在");
    case Removal::failed: break;
  }
  return refuse(ApiState::serverError, "删除失败，请稍后再试");
}

ApiAnswer RemindRoutes::add(const ApiCall& call) {
  Reminder reminder;
  reminder.content = trimmedText(call.field("content"));
  // Emptiness is checked before the length limit, so an empty content gets its own refusal rather
  // than the limit's.
  if (reminder.content.empty()) return refuse(ApiState::badRequest, "请输入提醒内容");
  KIT_TRY(withinLimit(StoredText::reminder, reminder.content));
  reminder.remindTime = call.field("remind_time");
  if (reminder.remindTime.empty()) return refuse(ApiState::badRequest, "请选择提醒时间");
  // The time is stored as sent, not trimmed, so " 08:00" fails this format check.
  if (!isTimeOfDay(reminder.remindTime)) return refuse(ApiState::badRequest, "提醒时间格式应为HH:mm");
  reminder.accountId = call.session->accountId;
  reminder.addedAt = call.now;
  const auto id = book_.addReminder(std::move(reminder));
  // An empty id means the book could not write the reminder.
  if (!id) return refuseUnsaved();
  return ApiReply::success({{"id", std::to_string(*id)}});
}

}  // namespace school

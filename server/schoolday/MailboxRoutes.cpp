/*
 * Registers three session-only mailbox routes and answers them through MailboxBook, always for the
 * session's own account.
 */
#include "server/schoolday/MailboxRoutes.h"

#include <string>

#include "server/routing/ApiRouter.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/RequestedPage.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxBook.h"
#include "server/schoolday/MailboxFields.h"

namespace school {

MailboxRoutes::MailboxRoutes(MailboxBook& book) : book_(book) {}

void MailboxRoutes::addTo(ApiRouter& router) {
  // The router requires "page" before lists runs.
  router.add("/Mobilev4/mailbox/lists", Access::session(), {"page"},
             [this](const ApiCall& call) { return lists(call); });
  router.add("/Mobilev4/mailbox/delete", Access::session(), {"mailbox_id"},
             [this](const ApiCall& call) { return remove(call); });
  // "content" is checked below, so that a blank letter gets the form's own words.
  router.add("/Mobilev4/mailbox/addmail", Access::session(), [this](const ApiCall& call) { return add(call); });
}

ApiAnswer MailboxRoutes::lists(const ApiCall& call) {
  // A bad page number returns requestedPage's refusal.
  const auto page = KIT_TRY(requestedPage(call));
  auto found = book_.letters(call.session->accountId, page);
  return ApiReply::page(std::move(found.rows), found.totalPages);
}

ApiAnswer MailboxRoutes::remove(const ApiCall& call) {
  const auto id = recordIdFrom(call.field("mailbox_id"));
  // An id that is not a number gets the same not-found answer as an unknown letter.
  switch (id ? book_.removeLetter(*id, call.session->accountId) : Removal::notFound) {
    case Removal::removed: return ApiReply::success("删除成功");
    case Removal::notFound: return refuse(ApiState::notFound, "信件不存在");
    case Removal::failed: break;
  }
  // A failed save falls out of the switch and gets the server-error answer.
  return refuse(ApiState::serverError, "删除失败，请稍后再试");
}

ApiAnswer MailboxRoutes::add(const ApiCall& call) {
  Letter letter;
  letter.content = trimmedText(call.field("content"));
  // Content made only of blanks is refused here, since trimming leaves it empty.
  if (letter.content.empty()) return refuse(ApiState::badRequest, "请输入意见内容");
  // The length limit is checked on the trimmed text.
  KIT_TRY(withinLimit(StoredText::letter, letter.content));
  letter.accountId = call.session->accountId;
  letter.addedAt = call.now;
  const auto id = book_.addLetter(std::move(letter));
  // Any failure to save gets the common unsaved refusal.
  if (!id) return refuseUnsaved();
  return ApiReply::success({{"id", std::to_string(*id)}});
}

}  // namespace school

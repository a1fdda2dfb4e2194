/*
 * Binds the notice list and read-mark calls, both of which need a session, to the NoticeBook. Each
 * handler resolves the caller's account from the store and works only with that account's
 * kindergarten's notices.
 */
#include "server/home/NoticeRoutes.h"

#include <optional>
#include <string>

#include "server/home/NoticeBook.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/RequestedPage.h"
#include "server/store/SchoolStore.h"

namespace school {
NoticeRoutes::NoticeRoutes(SchoolStore& store, NoticeBook& notices) : store_(store), notices_(notices) {}

void NoticeRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/notice/lists", Access::session(), {"page"},
             [this](const ApiCall& call) { return lists(call); });
  router.add("/Mobilev4/notice/read", Access::session(), {"id"}, [this](const ApiCall& call) { return read(call); });
}

ApiAnswer NoticeRoutes::lists(const ApiCall& call) {
  // The page number is parsed before the account is looked up, so a bad page fails first.
  const auto page = KIT_TRY(requestedPage(call));
  const auto account = KIT_TRY(callerAccount(store_, call));
  auto found = notices_.page(account.kindergartenId, account.id, page);
  return ApiReply::page(std::move(found.rows), found.totalPages);
}

ApiAnswer NoticeRoutes::read(const ApiCall& call) {
  // The reader is the login's account: an "account_id" naming anyone else is refused.
  const std::string& named = call.field("account_id");
  // An absent "account_id" is accepted. A present one must equal the session's account id as text,
  // so "07" for account 7 is refused.
  if (!named.empty() && named != std::to_string(call.session->accountId)) {
    return refuse(ApiState::badRequest, "只能标记自己的已读");
  }
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto id = recordIdFrom(call.field("id"));
  // An id that does not parse and an id with no notice both fall through to the same not-found
  // answer.
  const auto notice = id ? notices_.notice(*id) : std::nullopt;
  // A notice of another kindergarten gets that same not-found answer rather than a separate
  // refusal.
  if (!notice || notice->kindergartenId != account.kindergartenId) {
    return refuse(ApiState::notFound, "通知不存在");
  }
  if (!notices_.markRead(notice->id, account.id)) return refuseUnsaved();
  return ApiReply::success();
}

}  // namespace school

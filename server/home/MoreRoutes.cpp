/*
 * Serves the more tab's two calls, both of which need a session. Feedback checks the caller's
 * text, phone number and photo keys, then appends one entry to the FeedbackBook. Share info
 * returns fixed share texts with a download link built from the request's origin, or from the
 * configured API base URL when there is none.
 */
#include "server/home/MoreRoutes.h"

#include <utility>

#include "server/home/FeedbackBook.h"
#include "server/media/OwnUploads.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/MailboxFields.h"
#include "server/store/SchoolStore.h"

namespace school {

MoreRoutes::MoreRoutes(const SchoolStore& store, FeedbackBook& feedback, const MediaFolder& media,
                       std::string apiBaseUrl)
    : store_(store), feedback_(feedback), media_(media), apiBaseUrl_(std::move(apiBaseUrl)) {}

void MoreRoutes::addTo(ApiRouter& router) {
  // "content" is checked below, so that a blank text gets the form's own words. The client's
  // "account_id" and "kindergarten_id" are not read: both come from the session.
  router.add("/Mobilev4/feedback", Access::session(), [this](const ApiCall& call) { return feedback(call); });
  router.add("/Mobilev4/share/info", Access::session(), {}, [this](const ApiCall& call) { return shareInfo(call); });
}

ApiAnswer MoreRoutes::feedback(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  Feedback entry;
  entry.content = call.field("content");
  // A text of only whitespace counts as blank and is refused before the length check. The stored
  // content still keeps the untrimmed text.
  if (trimmedText(entry.content).empty()) return refuse(ApiState::badRequest, "请输入您的反馈内容");
  KIT_TRY(withinLimit(StoredText::feedback, entry.content));
  // Unlike the content, the phone number is stored trimmed and may be empty.
  entry.tel = trimmedText(call.field("tel"));
  KIT_TRY(withinLimit(StoredText::feedbackTel, entry.tel));
  // OwnUploads is built for the caller's account and the feedback photo folder, and turns
  // "reslist" into keys with kMostPhotos as its bound. Its failure ends the call before anything
  // is stored.
  entry.photoKeys = KIT_TRY(OwnUploads{media_, kPhotoFolder, account.id}.keysOf(call.field("reslist"), kMostPhotos));
  entry.accountId = account.id;
  entry.kindergartenId = account.kindergartenId;
  entry.addedAt = call.now;
  // The entry is complete only here: the account and kindergarten come from the caller's record,
  // and the time comes from the call.
  if (!feedback_.add(entry)) return refuse(ApiState::serverError, "提交失败，请稍后再试");
  return ApiReply::success(kit::Value::object(), "感谢您的反馈");
}

ApiAnswer MoreRoutes::shareInfo(const ApiCall& call) {
  return ApiReply::success({{"title", "芽芽屋家园"},
                            {"content", "孩子在园的每一天，都在这里。"},
                            {"share_url", call.originOr(apiBaseUrl_) + "/Html5/Mobilev4/download"},
                            {"logo", "seed/kindergarten/logo1.jpg"},
                            {"piclist", kit::Value::array()}});
}

}  // namespace school

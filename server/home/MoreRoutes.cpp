#include "server/home/MoreRoutes.h"

#include <utility>

#include "server/home/FeedbackBook.h"
#include "server/media/OwnUploads.h"
#include "server/routing/ApiRouter.h"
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

ApiReply MoreRoutes::feedback(const ApiCall& call) {
  const auto account = store_.accountById(call.session->accountId);
  if (!account) return ApiReply::accountMissing();
  Feedback entry;
  entry.content = call.field("content");
  if (trimmedText(entry.content).empty()) return ApiReply::failure(ApiState::badRequest, "请输入您的反馈内容");
  if (auto refusal = tooLong(StoredText::feedback, entry.content))
    return ApiReply::failure(ApiState::badRequest, *refusal);
  entry.tel = trimmedText(call.field("tel"));
  if (auto refusal = tooLong(StoredText::feedbackTel, entry.tel))
    return ApiReply::failure(ApiState::badRequest, *refusal);
  auto keys = OwnUploads{media_, kPhotoFolder, account->id}.keysOf(call.field("reslist"), kMostPhotos);
  if (!keys) return ApiReply::failure(ApiState::badRequest, keys.error());
  entry.photoKeys = std::move(keys).value();
  entry.accountId = account->id;
  entry.kindergartenId = account->kindergartenId;
  entry.addedAt = call.now;
  if (!feedback_.add(entry)) return ApiReply::failure(ApiState::serverError, "提交失败，请稍后再试");
  return ApiReply::success(kit::Value::object(), "感谢您的反馈");
}

ApiReply MoreRoutes::shareInfo(const ApiCall& call) {
  return ApiReply::success({{"title", "芽芽屋家园"},
                            {"content", "孩子在园的每一天，都在这里。"},
                            {"share_url", call.originOr(apiBaseUrl_) + "/Html5/Mobilev4/download"},
                            {"logo", "seed/kindergarten/logo1.jpg"},
                            {"piclist", kit::Value::array()}});
}

}  // namespace school

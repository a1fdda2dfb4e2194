#include "feeds/FeedsApi.h"

#include <string>
#include <utility>

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/grow/GrowModel.h"

PmrApi::Call FeedsApi::groupLists(std::int64_t cursor, const std::string& categ) {
  return {"/group/lists", {{"id", cursor}, {"categ", categ}}};
}

PmrApi::Call FeedsApi::addComment(const std::string& postId, const std::string& content,
                                  const std::string& replyToAccountId, const std::string& replyerToType) {
  return {"/group/addComment",
          {{"group_id", postId},
           {"content", content},
           {"reply_to_account_id", replyToAccountId},
           {"replyer_to_type", replyerToType}}};
}

PmrApi::Call FeedsApi::delComment(const std::string& commentId) {
  return {"/Group/delComment", {{"comment_id", commentId}}};
}

PmrApi::Call FeedsApi::praise(std::int64_t postId, bool cancel) {
  return {cancel ? "/group/cancelPraise" : "/group/addPraise", {{"group_id", std::to_string(postId)}}};
}

PmrApi::Call FeedsApi::deletePost(const std::string& postId) { return {"/group/delete", {{"group_id", postId}}}; }

PmrApi::Call FeedsApi::detail(const std::string& postId) { return {"/group/detail", {{"group_id", postId}}}; }

PmrApi::Call FeedsApi::comments(const std::string& postId, int page) {
  return {"/group/comment", {{"page", std::to_string(page)}, {"group_id", postId}}};
}

PmrApi::Call FeedsApi::growPraise(std::int64_t recordId) { return {"/grow/addPraise", {{"growup_id", recordId}}}; }

PmrApi::Call FeedsApi::growDelete(std::int64_t recordId) { return {"/grow/delete", {{"growup_id", recordId}}}; }

PmrApi::Call FeedsApi::growLists(std::int64_t cursor) { return {"/Grow/lists", {{"id", cursor}}}; }

PmrApi::Call FeedsApi::kidInfo() { return {"/User/kidinfo", kit::Value::object()}; }

PmrApi::Call FeedsApi::growDetail(const std::string& recordId) { return {"/grow/detail", {{"id", recordId}}}; }

PmrApi::Call FeedsApi::growAddComment(const std::string& recordId, const std::string& content,
                                      const std::string& replyAccountId) {
  return {"/Grow/addComment", {{"growup_id", recordId}, {"content", content}, {"reply_account_id", replyAccountId}}};
}

PmrApi::Call FeedsApi::growDelComment(const std::string& commentId) {
  return {"/Grow/delComment", {{"comment_id", commentId}}};
}

PmrApi::Call FeedsApi::growAlbum(std::int64_t page, const std::string& accountId) {
  return {"/Grow/album", {{"page", page}, {"account_id", accountId}}};
}

PmrApi::Call FeedsApi::growToSync() { return {"/grow/toSync", kit::Value::object()}; }

PmrApi::Call FeedsApi::addGrow(const GrowEntry& entry, const std::vector<std::string>& reslist) {
  kit::Value params{{"content", entry.content}, {"sync_class", entry.syncClass ? "1" : "0"}};
  if (!FuncPublic::isEmpty(entry.height)) params["height"] = entry.height;
  if (!FuncPublic::isEmpty(entry.weight)) params["weight"] = entry.weight;
  if (!reslist.empty()) params["reslist"] = kit::Value(reslist).dump();
  params["res_type"] = entry.video ? "1" : "0";
  return {"/Grow/addGrow", std::move(params)};
}

// --- Readers: what each reply hands its screens ---

namespace {

std::optional<std::int64_t> totalOf(const kit::Value& reply) {
  if (PmrReply::text(reply, "total").empty()) return std::nullopt;
  return PmrReply::total(reply);
}

template <class Save>
FeedPage storePage(const kit::Value& reply, Save save) {
  FeedPage page;
  page.total = totalOf(reply);
  page.rows = PmrReply::recordsOf(reply, save);
  return page;
}

std::shared_ptr<kit::Row> saveListedPost(const kit::Value& post) { return GroupModel::saveGroupData(post, true); }

std::shared_ptr<kit::Row> saveListedRecord(const kit::Value& record) { return GrowModel::saveGrowData(record, true); }

std::shared_ptr<kit::Row> saveAlbumRecord(const kit::Value& record) { return GrowModel::saveGrowData(record, false); }

KidCard kidCardOf(const kit::Value& kid) {
  return {.name = PmrReply::text(kid, "name"),
          .sex = PmrReply::text(kid, "sex"),
          .headerpic = PmrReply::text(kid, "headerpic")};
}

}  // namespace

FeedPage FeedsApi::circlePage(const kit::Value& reply, const std::string& categ, bool firstPage) {
  const kit::Value posts = PmrReply::dataArray(reply);
  GroupModel::deletNotIn(posts, categ);
  if (firstPage) GroupModel::deleteGTid(posts, categ);
  return storePage(reply, &saveListedPost);
}

std::shared_ptr<kit::Row> FeedsApi::post(const kit::Value& reply) {
  return GroupModel::saveGroupData(PmrReply::data(reply), false);
}

FeedPage FeedsApi::commentPage(const kit::Value& reply) { return storePage(reply, &GroupComment::saveComment); }

bool FeedsApi::saysPostGone(const kit::Value& reply) { return PmrReply::state(reply) == postGoneState; }

std::shared_ptr<kit::Row> FeedsApi::sentComment(const kit::Value& reply, bool growth, const std::string& addresseeName,
                                                const std::string& addresseeEaseName) {
  kit::Value comment = PmrReply::dataDictionary(reply);
  comment["reply_to_account_name"] = addresseeName;
  comment["reply_to_account_easename"] = addresseeEaseName;
  if (growth) return GrowComment::saveCommentGroup(comment, PmrReply::text(comment, "growup_id"));
  return GroupComment::saveComment(comment);
}

FeedPage FeedsApi::growPage(const kit::Value& reply, bool firstPage) {
  if (firstPage) GrowModel::deleteNotin(PmrReply::dataArray(reply));
  return storePage(reply, &saveListedRecord);
}

bool FeedsApi::saysNoRecords(const kit::Value& reply) { return PmrReply::state(reply) == noRecordsState; }

std::shared_ptr<kit::Row> FeedsApi::growRecord(const kit::Value& reply) {
  return GrowModel::saveGrowData(PmrReply::dataDictionary(reply), false);
}

std::shared_ptr<kit::Row> FeedsApi::sentRecord(const kit::Value& reply) {
  return GrowModel::saveGrowData(FuncPublic::objToDic(PmrReply::field(reply, "data_s")), false);
}

FeedPage FeedsApi::albumPage(const kit::Value& reply) { return storePage(reply, &saveAlbumRecord); }

KidCard FeedsApi::albumKid(const kit::Value& reply) { return kidCardOf(PmrReply::field(reply, "kid")); }

kit::Value FeedsApi::kid(const kit::Value& reply) { return PmrReply::dataDictionary(reply); }

KidCard FeedsApi::kidCard(const kit::Value& kid) { return kidCardOf(kid); }

std::vector<std::string> FeedsApi::mediaPaths(const kit::Value& piclist) {
  std::vector<std::string> paths;
  for (const auto& item : FuncPublic::objToArray(piclist)) paths.push_back(PmrReply::text(item, "res"));
  return paths;
}

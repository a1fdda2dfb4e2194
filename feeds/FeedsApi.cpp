#include "feeds/FeedsApi.h"

#include <string>
#include <utility>

#include "core/helpers/FuncPublic.h"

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

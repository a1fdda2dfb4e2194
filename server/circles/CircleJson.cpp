/*
 * Turns circle posts, comments and praises into the JSON the application's feed reads. Ids, counts
 * and flags are written as strings, and times go through timeText and secondsText. People appear
 * only through authorJson or a few named fields.
 */
#include "server/circles/CircleJson.h"

#include <string>

#include "server/media/MediaAddresses.h"
#include "server/store/RecordJson.h"

namespace school {
namespace {

// Only what a feed shows of a person: never their phone or addresses.
kit::Value authorJson(const Account& account) {
  return {
      {"nickname", account.nickname}, {"easemob_username", account.easemobUsername}, {"headerpic", account.headerpic}};
}

// Every commenter writes through the application: the feed knows its own comments by kind "0".
constexpr const char* kApplicationUser = "0";

}  // namespace

kit::Value circlePraiseJson(const CirclePraise& praise, const Account& account) {
  // group_id is the post the praise is under, and id is the praising account, not the praise.
  return {{"praise_id", std::to_string(praise.id)},
          {"group_id", std::to_string(praise.itemId)},
          {"id", std::to_string(account.id)},
          {"praise_time", timeText(praise.addedAt)},
          {"nickname", account.nickname},
          {"headerpic", account.headerpic},
          {"easemob_username", account.easemobUsername}};
}

kit::Value circleCommentJson(const CircleComment& comment, const Account& author, const Account* addressee) {
  // Without an addressee, replyer_to_type is "-1" and the three reply_to fields are empty strings.
  return {{"id", std::to_string(comment.id)},
          {"group_id", std::to_string(comment.itemId)},
          {"add_time", timeText(comment.addedAt)},
          {"add_time_i", secondsText(comment.addedAt)},
          {"content", comment.content},
          {"account_id", std::to_string(author.id)},
          {"replyer_type", kApplicationUser},
          {"replyer_to_type", addressee ? kApplicationUser : "-1"},
          {"reply_to_account_id", addressee ? std::to_string(addressee->id) : ""},
          {"reply_to_account_name", addressee ? addressee->nickname : ""},
          {"reply_to_account_easename", addressee ? addressee->easemobUsername : ""},
          {"user", authorJson(author)}};
}

kit::Value circlePostJson(const CirclePost& post, const Account& author, CirclePostParts parts,
                          const MediaAddresses& media) {
  // The post type is read from the first media item only. For example, [{type:1},{type:0}] gives
  // post_type "1", while an empty list or a first item with no type gives "0".
  const bool video = !post.piclist.empty() && post.piclist.front().value("type", 0) == 1;
  return {{"id", std::to_string(post.id)},
          {"add_time", timeText(post.addedAt)},
          {"add_time_i", secondsText(post.addedAt)},
          {"account_id", std::to_string(author.id)},
          {"state", "1"},
          {"level", "0"},
          {"kindergarten_id", std::to_string(post.kindergartenId)},
          {"class_id", std::to_string(post.classId)},
          {"content", post.content},
          {"categ", post.categ},
          {"post_type", video ? "1" : "0"},
          {"source", post.source},
          {"comment", std::to_string(parts.comments.size())},
          {"praise", std::to_string(parts.praises.size())},
          {"isPraise", parts.praised ? "1" : "0"},
          {"share_url", ""},
          {"piclist", media.ofList(post.piclist)},
          {"user", authorJson(author)},
          {"comment_list", std::move(parts.comments)},
          {"praise_list", std::move(parts.praises)}};
}

}  // namespace school

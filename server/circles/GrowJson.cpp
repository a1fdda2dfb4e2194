/*
 * Shapes growth records, their comments and praises, and children into the JSON the client reads.
 * Ids become decimal texts, and each time is given twice: as formatted text under "add_time" and
 * as seconds under "add_time_i". growRecordJson takes comment and praise lists that callers have
 * already built. It nests them with the author's public fields from authorJson and addresses the
 * media for the reader.
 */
#include "server/circles/GrowJson.h"

#include <string>

#include "server/media/MediaAddresses.h"
#include "server/store/RecordJson.h"

namespace school {
namespace {

// Only what a feed shows of a person: never their phone or addresses.
kit::Value authorJson(const Account& account) {
  // Used as "user" in both comments and records, so both show the same four author fields.
  return {{"nickname", account.nickname},
          {"easemob_username", account.easemobUsername},
          {"headerpic", account.headerpic},
          {"sex", account.sex}};
}

}  // namespace

kit::Value growPraiseJson(const GrowPraise& praise, const Account& account) {
  // A praise flattens the account's fields to the top level instead of nesting a "user".
  return {{"id", std::to_string(praise.id)},
          {"growup_id", std::to_string(praise.itemId)},
          {"account_id", std::to_string(account.id)},
          {"add_time", timeText(praise.addedAt)},
          {"add_time_i", secondsText(praise.addedAt)},
          {"nickname", account.nickname},
          {"headerpic", account.headerpic},
          {"easemob_username", account.easemobUsername}};
}

kit::Value growCommentJson(const GrowComment& comment, const Account& author, const Account* addressee) {
  // With no addressee the four reply fields are empty strings, so the client always finds the
  // keys.
  return {{"id", std::to_string(comment.id)},
          {"growup_id", std::to_string(comment.itemId)},
          {"add_time", timeText(comment.addedAt)},
          {"add_time_i", secondsText(comment.addedAt)},
          {"content", comment.content},
          {"account_id", std::to_string(author.id)},
          {"reply_to_account_id", addressee ? std::to_string(addressee->id) : ""},
          {"reply_to_account_name", addressee ? addressee->nickname : ""},
          {"reply_to_account_easename", addressee ? addressee->easemobUsername : ""},
          {"reply_to_sex", addressee ? addressee->sex : ""},
          {"user", authorJson(author)}};
}

kit::Value growRecordJson(const GrowRecord& record, const Account& author, kit::Value comments, kit::Value praises,
                          const MediaAddresses& media) {
  // Only the first media entry decides the type, and an entry without "type" counts as 0. A
  // piclist starting with {"type":1} gives "1", while an empty piclist gives "0".
  const bool video = !record.piclist.empty() && record.piclist.front().value("type", 0) == 1;
  // "sort", "level", "show_range" and "mood" are fixed constants, and the comment and praise lists
  // are moved in, not copied.
  return {{"id", std::to_string(record.id)},
          {"add_time", timeText(record.addedAt)},
          {"add_time_i", secondsText(record.addedAt)},
          {"sort", "0"},
          {"level", "0"},
          {"account_id", std::to_string(author.id)},
          {"kid_id", std::to_string(record.kidId)},
          {"show_range", "0"},
          {"mood", ""},
          {"height", record.height},
          {"weight", record.weight},
          {"type", video ? "1" : "0"},
          {"content", record.content},
          {"piclist", media.ofList(record.piclist)},
          {"user", authorJson(author)},
          {"comment", std::move(comments)},
          {"praise", std::move(praises)}};
}

kit::Value kidJson(const Kid& kid) {
  return {{"id", std::to_string(kid.id)}, {"name", kid.name},         {"sex", kid.sex},
          {"headerpic", kid.headerpic},   {"birthday", kid.birthday}, {"class_id", std::to_string(kid.classId)}};
}

}  // namespace school

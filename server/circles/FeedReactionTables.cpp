#include "server/circles/FeedReactionTables.h"

#include <utility>

#include "server/circles/FeedRows.h"

namespace school {
namespace {

using kit::AttributeType;

}  // namespace

FeedReactionTables::FeedReactionTables(const std::string& feed, std::string itemKey)
    : itemKey_(std::move(itemKey)),
      comments_(feed + "Comment",
                {{"id", AttributeType::integer64},
                 {itemKey_, AttributeType::integer64},
                 {"account_id", AttributeType::integer64},
                 {"reply_to_id", AttributeType::integer64},
                 {"content", AttributeType::text},
                 {"added_at", AttributeType::integer64}},
                {{{"id"}}, {{itemKey_, "id"}}}),
      praises_(feed + "Praise",
               {{"id", AttributeType::integer64},
                {itemKey_, AttributeType::integer64},
                {"account_id", AttributeType::integer64},
                {"added_at", AttributeType::integer64}},
               {{{"id"}}, {{itemKey_, "account_id"}}}) {}

FeedComment FeedReactionTables::commentFrom(const kit::Row& row) const {
  FeedComment comment;
  comment.id = row.integer("id");
  comment.itemId = row.integer(itemKey_);
  comment.authorId = row.integer("account_id");
  comment.replyToId = row.integer("reply_to_id");
  comment.content = row.text("content");
  comment.addedAt = static_cast<double>(row.integer("added_at"));
  return comment;
}

FeedPraise FeedReactionTables::praiseFrom(const kit::Row& row) const {
  FeedPraise praise;
  praise.id = row.integer("id");
  praise.itemId = row.integer(itemKey_);
  praise.accountId = row.integer("account_id");
  praise.addedAt = static_cast<double>(row.integer("added_at"));
  return praise;
}

void FeedReactionTables::fill(kit::Row& row, const FeedComment& comment) const {
  row.setInteger("id", comment.id);
  row.setInteger(itemKey_, comment.itemId);
  row.setInteger("account_id", comment.authorId);
  row.setInteger("reply_to_id", comment.replyToId);
  row.setText("content", comment.content);
  row.setInteger("added_at", wholeSeconds(comment.addedAt));
}

void FeedReactionTables::fill(kit::Row& row, const FeedPraise& praise) const {
  row.setInteger("id", praise.id);
  row.setInteger(itemKey_, praise.itemId);
  row.setInteger("account_id", praise.accountId);
  row.setInteger("added_at", wholeSeconds(praise.addedAt));
}

}  // namespace school

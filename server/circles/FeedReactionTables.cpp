/*
 * Builds one feed's comment and praise table descriptions, named after the feed, with the item
 * column named by itemKey.
 */
#include "server/circles/FeedReactionTables.h"

#include <utility>

namespace school {

// itemKey_ is declared before both tables, so it is filled first and they can read it; the itemKey
// parameter has already been moved from by then.
FeedReactionTables::FeedReactionTables(const std::string& feed, std::string itemKey)
    : itemKey_(std::move(itemKey)),
      comments_(feed + "Comment",
                {record_fields::integer("id", &FeedComment::id), record_fields::integer(itemKey_, &FeedComment::itemId),
                 record_fields::integer("account_id", &FeedComment::authorId),
                 record_fields::integer("reply_to_id", &FeedComment::replyToId),
                 record_fields::text("content", &FeedComment::content),
                 record_fields::wholeSeconds("added_at", &FeedComment::addedAt)},
                {{{"id"}}, {{itemKey_, "id"}}}),
      praises_(feed + "Praise",
               {record_fields::integer("id", &FeedPraise::id), record_fields::integer(itemKey_, &FeedPraise::itemId),
                record_fields::integer("account_id", &FeedPraise::accountId),
                record_fields::wholeSeconds("added_at", &FeedPraise::addedAt)},
               {{{"id"}}, {{itemKey_, "account_id"}}}) {}

}  // namespace school

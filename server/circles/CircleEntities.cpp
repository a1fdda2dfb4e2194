/*
 * Defines the columns of the circle post table and the reaction tables. Each is built once, as a
 * function-local static, on its first use and shared afterwards.
 */
#include "server/circles/CircleEntities.h"

#include "server/store/RecordTable.h"

namespace school::circle_entities {

const RecordTable<CirclePost>& posts() {
  using namespace record_fields;
  // authorId is stored in the "account_id" column. The last argument lists two column sets: id
  // alone, and the kindergarten, categ, class and id columns that CircleBook::page filters and
  // sorts by.
  static const RecordTable<CirclePost> table(
      "CirclePost",
      {integer("id", &CirclePost::id), text("categ", &CirclePost::categ),
       integer("kindergarten_id", &CirclePost::kindergartenId), integer("class_id", &CirclePost::classId),
       integer("account_id", &CirclePost::authorId), text("content", &CirclePost::content),
       array("piclist", &CirclePost::piclist), text("source", &CirclePost::source),
       wholeSeconds("added_at", &CirclePost::addedAt)},
      {{{"id"}}, {{"kindergarten_id", "categ", "class_id", "id"}}});
  return table;
}

const FeedReactionTables& reactions() {
  // The reaction tables are named with "Circle" and point to their item through a "post_id"
  // column.
  static const FeedReactionTables tables("Circle", "post_id");
  return tables;
}

}  // namespace school::circle_entities

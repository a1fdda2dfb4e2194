#include "server/circles/CircleEntities.h"

#include "server/store/RecordTable.h"

namespace school::circle_entities {
namespace {

using namespace record_fields;

const RecordTable<CirclePost>& posts() {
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

}  // namespace

const kit::EntityDescription& post() { return posts().description(); }

const FeedReactionTables& reactions() {
  static const FeedReactionTables tables("Circle", "post_id");
  return tables;
}

CirclePost postFrom(const kit::Row& row) { return posts().from(row); }

void fill(kit::Row& row, const CirclePost& post) { posts().fill(row, post); }

}  // namespace school::circle_entities

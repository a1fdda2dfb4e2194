/*
 * Describes how growth data is laid out in storage. There is one record table that maps each
 * GrowRecord field to a column, a comment and praise table pair keyed by "record_id", and a hiding
 * table keyed by parent and viewer. Each description is a function-local static, built on its
 * first call and shared by every later caller.
 */
#include "server/circles/GrowEntities.h"

#include "server/store/RecordTable.h"

namespace school::grow_entities {

const RecordTable<GrowRecord>& records() {
  using namespace record_fields;
  // The third argument lists the table's keys: "id" alone, "kid_id" with "id", and
  // "kindergarten_id", "class_id" with "id".
  static const RecordTable<GrowRecord> table(
      "GrowRecord",
      {integer("id", &GrowRecord::id), integer("kindergarten_id", &GrowRecord::kindergartenId),
       integer("class_id", &GrowRecord::classId), integer("kid_id", &GrowRecord::kidId),
       integer("account_id", &GrowRecord::authorId), text("content", &GrowRecord::content),
       array("piclist", &GrowRecord::piclist), text("height", &GrowRecord::height), text("weight", &GrowRecord::weight),
       wholeSeconds("added_at", &GrowRecord::addedAt)},
      {{{"id"}}, {{"kid_id", "id"}}, {{"kindergarten_id", "class_id", "id"}}});
  return table;
}

const FeedReactionTables& reactions() {
  static const FeedReactionTables tables("Grow", "record_id");
  return tables;
}

const kit::EntityDescription& hiding() {
  // Both columns are 64-bit integers, and the only key is the pair itself.
  static const kit::EntityDescription description(
      "GrowHiding", {{"parent_id", kit::AttributeType::integer64}, {"viewer_id", kit::AttributeType::integer64}},
      {{{"parent_id", "viewer_id"}}});
  return description;
}

}  // namespace school::grow_entities

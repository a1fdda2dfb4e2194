#include "server/circles/GrowEntities.h"

#include "server/circles/FeedRows.h"

namespace school::grow_entities {
namespace {

using feed_rows::wholeSeconds;
using kit::AttributeType;

}  // namespace

const kit::EntityDescription& record() {
  static const kit::EntityDescription description(
      "GrowRecord",
      {{"id", AttributeType::integer64},
       {"kindergarten_id", AttributeType::integer64},
       {"class_id", AttributeType::integer64},
       {"kid_id", AttributeType::integer64},
       {"account_id", AttributeType::integer64},
       {"content", AttributeType::text},
       {"piclist", AttributeType::transformable},
       {"height", AttributeType::text},
       {"weight", AttributeType::text},
       {"added_at", AttributeType::integer64}},
      {{{"id"}}, {{"kid_id", "id"}}, {{"kindergarten_id", "class_id", "id"}}});
  return description;
}

const FeedReactionTables& reactions() {
  static const FeedReactionTables tables("Grow", "record_id");
  return tables;
}

const kit::EntityDescription& hiding() {
  static const kit::EntityDescription description(
      "GrowHiding", {{"parent_id", AttributeType::integer64}, {"viewer_id", AttributeType::integer64}},
      {{{"parent_id", "viewer_id"}}});
  return description;
}

GrowRecord recordFrom(const kit::Row& row) {
  GrowRecord record;
  record.id = row.integer("id");
  record.kindergartenId = row.integer("kindergarten_id");
  record.classId = row.integer("class_id");
  record.kidId = row.integer("kid_id");
  record.authorId = row.integer("account_id");
  record.content = row.text("content");
  record.piclist = row.value("piclist");
  if (!record.piclist.is_array()) record.piclist = kit::Value::array();
  record.height = row.text("height");
  record.weight = row.text("weight");
  record.addedAt = static_cast<double>(row.integer("added_at"));
  return record;
}

void fill(kit::Row& row, const GrowRecord& record) {
  row.setInteger("id", record.id);
  row.setInteger("kindergarten_id", record.kindergartenId);
  row.setInteger("class_id", record.classId);
  row.setInteger("kid_id", record.kidId);
  row.setInteger("account_id", record.authorId);
  row.setText("content", record.content);
  row.setValue("piclist", record.piclist);
  row.setText("height", record.height);
  row.setText("weight", record.weight);
  row.setInteger("added_at", wholeSeconds(record.addedAt));
}

}  // namespace school::grow_entities

/*
 * Declares the three tables of the growth data file (records, comments on records, and praises of
 * records) and copies values between their rows and the GrowRecord, GrowComment and GrowPraise
 * structs in both directions. Each description is built once on first use and reused. Times travel
 * as whole seconds in integer columns, so a value read back through recordFrom, commentFrom or
 * praiseFrom has lost any fraction that fill rounded away. An author's id lives in the account_id
 * column for records and comments alike.
 */
#include "server/GrowEntities.h"

#include <cmath>
#include <cstdint>

namespace school::grow_entities {
namespace {

using kit::AttributeType;

// std::llround rounds halves away from zero, so 1700000000.5 is stored as 1700000001 and 12.4 as
// 12.
std::int64_t wholeSeconds(double time) { return static_cast<std::int64_t>(std::llround(time)); }

}  // namespace

const kit::EntityDescription& record() {
  // A function-local static is initialized once, on the first call, and the language makes that
  // initialization safe across threads; every caller shares the same description.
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

const kit::EntityDescription& comment() {
  static const kit::EntityDescription description("GrowComment",
                                                  {{"id", AttributeType::integer64},
                                                   {"record_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"reply_to_id", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"added_at", AttributeType::integer64}},
                                                  {{{"id"}}, {{"record_id", "id"}}});
  return description;
}

const kit::EntityDescription& praise() {
  static const kit::EntityDescription description("GrowPraise",
                                                  {{"id", AttributeType::integer64},
                                                   {"record_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64}},
                                                  {{{"id"}}, {{"record_id", "account_id"}}});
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
  // A missing or non-array piclist, such as null, is read as an empty array, so callers can
  // iterate it without checking its type.
  if (!record.piclist.is_array()) record.piclist = kit::Value::array();
  record.height = row.text("height");
  record.weight = row.text("weight");
  // The stored seconds come back as a double with no fraction, because fill wrote them through
  // wholeSeconds.
  record.addedAt = static_cast<double>(row.integer("added_at"));
  return record;
}

GrowComment commentFrom(const kit::Row& row) {
  GrowComment comment;
  comment.id = row.integer("id");
  comment.recordId = row.integer("record_id");
  comment.authorId = row.integer("account_id");
  // reply_to_id is copied as stored; seeded comments that answer no one carry 0 here.
  comment.replyToId = row.integer("reply_to_id");
  comment.content = row.text("content");
  comment.addedAt = static_cast<double>(row.integer("added_at"));
  return comment;
}

GrowPraise praiseFrom(const kit::Row& row) {
  GrowPraise praise;
  praise.id = row.integer("id");
  praise.recordId = row.integer("record_id");
  praise.accountId = row.integer("account_id");
  praise.addedAt = static_cast<double>(row.integer("added_at"));
  return praise;
}

void fill(kit::Row& row, const GrowRecord& record) {
  // Every column is written, including id, so the caller must choose the id before filling a new
  // row.
  row.setInteger("id", record.id);
  row.setInteger("kindergarten_id", record.kindergartenId);
  row.setInteger("class_id", record.classId);
  row.setInteger("kid_id", record.kidId);
  row.setInteger("account_id", record.authorId);
  row.setText("content", record.content);
  row.setValue("piclist", record.piclist);
  row.setText("height", record.height);
  row.setText("weight", record.weight);
  // A record added at 1000.6 is stored as 1001 and read back as 1001.0.
  row.setInteger("added_at", wholeSeconds(record.addedAt));
}

void fill(kit::Row& row, const GrowComment& comment) {
  row.setInteger("id", comment.id);
  row.setInteger("record_id", comment.recordId);
  row.setInteger("account_id", comment.authorId);
  row.setInteger("reply_to_id", comment.replyToId);
  row.setText("content", comment.content);
  row.setInteger("added_at", wholeSeconds(comment.addedAt));
}

void fill(kit::Row& row, const GrowPraise& praise) {
  row.setInteger("id", praise.id);
  row.setInteger("record_id", praise.recordId);
  row.setInteger("account_id", praise.accountId);
  row.setInteger("added_at", wholeSeconds(praise.addedAt));
}

}  // namespace school::grow_entities

/*
 * Describes the three tables of the circles' data file (posts, comments and praises) and converts
 * between their rows and the Circle records. Each description is built once, on first use, and
 * handed out by reference for the rest of the run. Records hold times as doubles, but rows store
 * them as whole seconds, so a record that is filled and then read back carries its time rounded.
 * Every fill writes every column of its table, the id included, so reading the row back gives the
 * same record apart from that rounding and a piclist that was not an array.
 */
#include "server/CircleEntities.h"

#include <cmath>
#include <cstdint>

namespace school::circle_entities {
namespace {

using kit::AttributeType;

// Rounds to the nearest second, with halves going away from zero: 12.5 becomes 13, 12.4 becomes 12
// and -12.5 becomes -13.
std::int64_t wholeSeconds(double time) { return static_cast<std::int64_t>(std::llround(time)); }

}  // namespace

const kit::EntityDescription& post() {
  // After the columns come two indexes: id alone, and kindergarten, category, class and id
  // together, the three fields CircleBook::page filters on followed by the id it orders by.
  static const kit::EntityDescription description("CirclePost",
                                                  {{"id", AttributeType::integer64},
                                                   {"categ", AttributeType::text},
                                                   {"kindergarten_id", AttributeType::integer64},
                                                   {"class_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"piclist", AttributeType::transformable},
                                                   {"source", AttributeType::text},
                                                   {"added_at", AttributeType::integer64}},
                                                  {{{"id"}}, {{"kindergarten_id", "categ", "class_id", "id"}}});
  return description;
}

const kit::EntityDescription& comment() {
  // The second index, post_id then id, matches the per-post lookups that list a post's comments in
  // id order.
  static const kit::EntityDescription description("CircleComment",
                                                  {{"id", AttributeType::integer64},
                                                   {"post_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"reply_to_id", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"added_at", AttributeType::integer64}},
                                                  {{{"id"}}, {{"post_id", "id"}}});
  return description;
}

const kit::EntityDescription& praise() {
  // The second index pairs post and account, the pair that addPraise and cancelPraise look up.
  static const kit::EntityDescription description("CirclePraise",
                                                  {{"id", AttributeType::integer64},
                                                   {"post_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64}},
                                                  {{{"id"}}, {{"post_id", "account_id"}}});
  return description;
}

// added_at comes back as whole seconds: a post filled with 100.6 reads back as 101.0.
CirclePost postFrom(const kit::Row& row) {
  CirclePost post;
  post.id = row.integer("id");
  post.categ = row.text("categ");
  post.kindergartenId = row.integer("kindergarten_id");
  post.classId = row.integer("class_id");
  post.authorId = row.integer("account_id");
  post.content = row.text("content");
  post.piclist = row.value("piclist");
  // Any value that is not an array, null included, becomes an empty array, so callers can iterate
  // the media without checking its type.
  if (!post.piclist.is_array()) post.piclist = kit::Value::array();
  post.source = row.text("source");
  post.addedAt = static_cast<double>(row.integer("added_at"));
  return post;
}

CircleComment commentFrom(const kit::Row& row) {
  CircleComment comment;
  comment.id = row.integer("id");
  comment.postId = row.integer("post_id");
  comment.authorId = row.integer("account_id");
  comment.replyToId = row.integer("reply_to_id");
  comment.content = row.text("content");
  comment.addedAt = static_cast<double>(row.integer("added_at"));
  return comment;
}

CirclePraise praiseFrom(const kit::Row& row) {
  CirclePraise praise;
  praise.id = row.integer("id");
  praise.postId = row.integer("post_id");
  praise.accountId = row.integer("account_id");
  praise.addedAt = static_cast<double>(row.integer("added_at"));
  return praise;
}

// Only the time is changed on the way in, rounded to whole seconds; every other field is stored as
// given.
void fill(kit::Row& row, const CirclePost& post) {
  row.setInteger("id", post.id);
  row.setText("categ", post.categ);
  row.setInteger("kindergarten_id", post.kindergartenId);
  row.setInteger("class_id", post.classId);
  row.setInteger("account_id", post.authorId);
  row.setText("content", post.content);
  row.setValue("piclist", post.piclist);
  row.setText("source", post.source);
  row.setInteger("added_at", wholeSeconds(post.addedAt));
}

// reply_to_id is written as given; the seed uses 0 for a comment that answers no one.
void fill(kit::Row& row, const CircleComment& comment) {
  row.setInteger("id", comment.id);
  row.setInteger("post_id", comment.postId);
  row.setInteger("account_id", comment.authorId);
  row.setInteger("reply_to_id", comment.replyToId);
  row.setText("content", comment.content);
  row.setInteger("added_at", wholeSeconds(comment.addedAt));
}

// A praise keeps only its post, its account and the rounded time.
void fill(kit::Row& row, const CirclePraise& praise) {
  row.setInteger("id", praise.id);
  row.setInteger("post_id", praise.postId);
  row.setInteger("account_id", praise.accountId);
  row.setInteger("added_at", wholeSeconds(praise.addedAt));
}

}  // namespace school::circle_entities

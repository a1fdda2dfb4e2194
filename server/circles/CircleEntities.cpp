#include "server/circles/CircleEntities.h"

#include "server/circles/FeedRows.h"

namespace school::circle_entities {
namespace {

using feed_rows::wholeSeconds;
using kit::AttributeType;

}  // namespace

const kit::EntityDescription& post() {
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

const FeedReactionTables& reactions() {
  static const FeedReactionTables tables("Circle", "post_id");
  return tables;
}

CirclePost postFrom(const kit::Row& row) {
  CirclePost post;
  post.id = row.integer("id");
  post.categ = row.text("categ");
  post.kindergartenId = row.integer("kindergarten_id");
  post.classId = row.integer("class_id");
  post.authorId = row.integer("account_id");
  post.content = row.text("content");
  post.piclist = row.value("piclist");
  if (!post.piclist.is_array()) post.piclist = kit::Value::array();
  post.source = row.text("source");
  post.addedAt = static_cast<double>(row.integer("added_at"));
  return post;
}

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

}  // namespace school::circle_entities

/*
 * Caches circle posts, their comments and their praises in the default store as three entities,
 * with comments and praises linked to their post through group_id. Saving a post replaces its
 * praise rows, and its comment rows too when the post comes from a list. The two paging helpers
 * delete cached posts the server's page no longer covers. Each change to a post's comment or
 * praise rows bumps that post's counter in the CircleLinkedRevisions held in the store's userInfo,
 * and linkedRevision returns that counter. Writes end with saveOrKeepPending.
 */
#include "feeds/circle/GroupModel.h"

#include <cstdio>
#include <string>

#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "feeds/FeedValues.h"
#include "feeds/LinkedRevisions.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

namespace {

// Every function in this file works on this one default store.
kit::Store& store() { return kit::Store::defaultStore(); }

// The circle's own numbers: a growth record may have the same id as a post.
class CircleLinkedRevisions : public LinkedRevisions {};

// Fetched from the store by type, so every caller in this file shares one revision table.
LinkedRevisions& linkedRevisions() { return store().userInfo<CircleLinkedRevisions>(); }

// Replaces the cached rows of `entity` linked to a post by those of a server list.
template <typename SaveOne>
void replaceLinked(const kit::EntityDescription& entity, const std::string& postId, const kit::Value& items,
                   SaveOne saveOne) {
  // Bumped even when items is empty, because deleting the old rows alone changes what the post
  // links to.
  linkedRevisions().bump(postId);
  // Every cached row linked to the post is dropped before the list is rewritten, so rows the
  // server no longer names disappear.
  store().deleteAll(entity, {"group_id == %@", postId});
  store().saveOrKeepPending();
  for (const auto& item : items) saveOne(item);
}

}  // namespace

const kit::EntityDescription& GroupModel::entity() {
  using kit::AttributeType;
  // A function-local static, built once on first use and shared by every later call.
  static const kit::EntityDescription description("GroupModel",
                                                  {{"id", AttributeType::integer64},
                                                   {"add_time_i", AttributeType::integer64},
                                                   {"add_time", AttributeType::text},
                                                   {"account_id", AttributeType::text},
                                                   {"state", AttributeType::text},
                                                   {"level", AttributeType::text},
                                                   {"kindergarten_id", AttributeType::text},
                                                   {"class_id", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"categ", AttributeType::text},
                                                   {"post_type", AttributeType::text},
                                                   {"source", AttributeType::text},
                                                   {"comment", AttributeType::text},
                                                   {"praise", AttributeType::text},
                                                   {"isPraise", AttributeType::text},
                                                   {"share_url", AttributeType::text},
                                                   {"piclist", AttributeType::transformable},
                                                   {"nickname", AttributeType::text},
                                                   {"ease_name", AttributeType::text},
                                                   {"headpic", AttributeType::text},
                                                   {"mr_user", AttributeType::text},
                                                   {"sort", AttributeType::text}},
                                                  // Found by id; the feeds list a circle's posts of the logged-in user.
                                                  {{{"id"}}, {{"categ", "mr_user", "add_time"}}});
  return description;
}

std::shared_ptr<kit::Row> GroupModel::findById(std::int64_t postId) {
  // Ids are stored as integer64, so the lookup compares numbers, not text.
  return store().findFirst(entity(), {"id == %@", postId});
}

std::uint64_t GroupModel::linkedRevision(const std::string& postId) { return linkedRevisions().of(postId); }

std::shared_ptr<kit::Row> GroupModel::saveGroupData(const kit::Value& post, bool isList) {
  using feed_values::text;
  const std::int64_t postId = feed_values::id(post);
  // Updates the cached row for this id when one exists and inserts a new one otherwise, so saving
  // the same post twice keeps one row.
  auto row = findById(postId);
  if (!row) row = store().insert(entity());
  row->setInteger("id", postId);
  row->setInteger("add_time_i", feed_values::id(post, "add_time_i"));
  for (const char* key : {"add_time", "account_id", "state", "level", "kindergarten_id", "class_id", "categ",
                          "post_type", "source", "comment", "praise", "isPraise", "share_url"}) {
    row->setText(key, text(post, key));
  }
  row->setText("content", feed_values::content(post));
  row->setValue("piclist", feed_values::list(post, "piclist"));
  const kit::Value user = feed_values::dictionary(post, "user");
  row->setText("nickname", text(user, "nickname"));
  row->setText("ease_name", text(user, "easemob_username"));
  row->setText("headpic", text(user, "headerpic"));
  // Rows are tagged with the current user, which is what GroupFeed::showCache filters on.
  row->setText("mr_user", UserData::getUserID());
  store().saveOrKeepPending();

  const std::string postText = text(post, "id");
  // Comments are replaced only for list posts, while praises are replaced on every save.
  if (isList) {
    replaceLinked(GroupComment::entity(), postText, feed_values::list(post, "comment_list"),
                  [](const kit::Value& comment) { GroupComment::saveComment(comment); });
  }
  replaceLinked(GroupPraise::entity(), postText, feed_values::list(post, "praise_list"),
                [](const kit::Value& praise) { GroupPraise::saveData(praise); });
  return row;
}

void GroupModel::deletNotIn(const kit::Value& page, const std::string& categ) {
  const kit::Value ids = feed_values::pageIds(page);
  if (!ids.empty()) {
    // With page ids [90, 85, 80], this deletes cached posts 88 and 82 of the same circle but keeps
    // 95 and 79, which lie outside the page's range.
    store().deleteAll(entity(),
                      {"categ=%@ and id >= %@ and id<= %@ and NOT(id IN %@)", categ, ids.back(), ids.front(), ids});
  }
  // Saved even when the page had no ids and nothing was deleted.
  store().saveOrKeepPending();
}

void GroupModel::deleteGTid(const kit::Value& page, const std::string& categ) {
  const kit::Value ids = feed_values::pageIds(page);
  if (ids.empty()) return;
  // Deletes every cached post of the circle from the page's first id upward. With a first id of
  // 90, posts 90 and 120 both go.
  store().deleteAll(entity(), {"categ=%@ and id >= %@", categ, ids.front()});
  store().saveOrKeepPending();
}

void GroupModel::savePraise(std::int64_t postId) {
  const auto post = findById(postId);
  if (!post) return;
  const std::string userId = UserData::getUserID();
  const auto user = UserModel::findWithId(userId);
  const std::string postText = std::to_string(postId);
  linkedRevisions().bump(postText);
  // Toggles the praise locally: a post at "5" with isPraise "1" becomes "4" with "0", and the
  // reverse adds one.
  const bool praised = post->integer("isPraise") != 0;
  const std::int64_t count = post->integer("praise") + (praised ? -1 : 1);
  post->setText("isPraise", praised ? "0" : "1");
  post->setText("praise", std::to_string(count));
  if (praised) {
    // Removes only the logged-in user's praise row for this post.
    if (auto own = store().findFirst(GroupPraise::entity(), {"account_id=%@ and group_id = %@", userId, postText})) {
      store().deleteRow(own);
    }
  } else {
    const auto praise = store().insert(GroupPraise::entity());
    // A locally made praise has empty id and add_time; only add_time_i is set to now.
    praise->setText("id", "");
    praise->setText("group_id", postText);
    praise->setText("account_id", userId);
    praise->setText("add_time", "");
    praise->setText("add_time_i", feed_values::nowSeconds());
    // When the user record is missing, the name, picture and chat name are left empty.
    praise->setText("nickname", user ? user->nickname() : "");
    praise->setText("headerpic", user ? user->headerpic() : "");
    praise->setText("easemob_username", user ? user->easemob_username() : "");
  }
  store().saveOrKeepPending();
}

void GroupModel::deleteGroupByid(std::int64_t postId) {
  // Only the post row is deleted; its comment and praise rows stay in the store.
  if (auto post = findById(postId)) {
    store().deleteRow(post);
    store().saveOrKeepPending();
  }
}

const kit::EntityDescription& GroupComment::entity() {
  // Every attribute is stored as text, including add_time_i.
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "GroupComment",
      {"id", "add_time", "add_time_i", "group_id", "content", "account_id", "replyer_type", "replyer_to_type",
       "reply_to_account_id", "reply_to_account_name", "reply_to_account_easename", "replyer", "easename", "headpic",
       "mr_user", "state"},
      // Found by id; a post's comments are listed and counted.
      {{{"id"}}, {{"group_id", "add_time"}}});
  return description;
}

std::shared_ptr<kit::Row> GroupComment::saveComment(const kit::Value& comment) {
  using feed_values::text;
  const std::string commentId = text(comment, "id");
  auto row = store().findFirst(entity(), {"id == %@", commentId});
  // Under the post it named before too, should it name another now.
  if (row) linkedRevisions().bump(row->text("group_id"));
  if (!row) row = store().insert(entity());
  row->setText("id", commentId);
  for (const char* key : {"add_time", "add_time_i", "group_id", "account_id", "replyer_type", "replyer_to_type",
                          "reply_to_account_id", "reply_to_account_name", "reply_to_account_easename"}) {
    row->setText(key, text(comment, key));
  }
  // Bumps the group_id just written. When the comment keeps its post, that post is bumped twice,
  // which still changes its revision.
  linkedRevisions().bump(row->text("group_id"));
  row->setText("content", feed_values::content(comment));
  const kit::Value user = feed_values::dictionary(comment, "user");
  // The user fields are written only when the comment carries a user, so an earlier save's values
  // are kept otherwise.
  if (!user.empty()) {
    row->setText("replyer", text(user, "nickname"));
    row->setText("easename", text(user, "easemob_username"));
    row->setText("headpic", text(user, "headerpic"));
  }
  row->setText("mr_user", UserData::getUserID());
  store().saveOrKeepPending();
  return row;
}

std::size_t GroupComment::GroupCommentCount(const std::string& postId) {
  // Counts cached rows only, not the server's total.
  return store().count(entity(), {"group_id == %@", postId});
}

void GroupComment::deleteById(const std::string& commentId) {
  if (auto comment = store().findFirst(entity(), {"id == %@", commentId})) {
    // Reads group_id before the row is deleted, while it still exists.
    linkedRevisions().bump(comment->text("group_id"));
    store().deleteRow(comment);
    store().saveOrKeepPending();
  }
}

const kit::EntityDescription& GroupPraise::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "GroupPraise",
      {"id", "group_id", "account_id", "add_time", "nickname", "headerpic", "easemob_username", "add_time_i"},
      {{{"id"}}, {{"group_id", "add_time"}}});
  return description;
}

std::shared_ptr<kit::Row> GroupPraise::saveData(const kit::Value& praise) {
  using feed_values::text;
  // The praise's own id comes from "praise_id"; the server's "id" is saved below as the praising
  // account.
  const std::string praiseId = text(praise, "praise_id");
  auto row = store().findFirst(entity(), {"id == %@", praiseId});
  // Bumps the post the cached praise named before it is overwritten, in case it now names another.
  if (row) linkedRevisions().bump(row->text("group_id"));
  if (!row) row = store().insert(entity());
  row->setText("id", praiseId);
  row->setText("group_id", text(praise, "group_id"));
  linkedRevisions().bump(row->text("group_id"));
  row->setText("account_id", text(praise, "id"));
  row->setText("add_time", text(praise, "praise_time"));
  for (const char* key : {"nickname", "headerpic", "easemob_username"}) row->setText(key, text(praise, key));
  store().saveOrKeepPending();
  return row;
}

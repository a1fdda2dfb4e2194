/*
 * Caches growth records, their comments and their praises as three entities in the default store,
 * with comments and praises tied to a record by its id written as text in "growup_id".
 * saveGrowData upserts one record from a server dictionary, then rebuilds its praises and, with
 * isList, its comments through GrowComment and GrowPraise. Each function here that writes comments
 * or praises also bumps that record's counter in the growth feed's LinkedRevisions, and each
 * change ends in saveOrKeepPending.
 */
#include "feeds/grow/GrowModel.h"

#include <string>

#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "feeds/FeedValues.h"
#include "feeds/LinkedRevisions.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

namespace {

kit::Store& store() { return kit::Store::defaultStore(); }

// The growth feed's own numbers: a circle post may have the same id as a record.
class GrowLinkedRevisions : public LinkedRevisions {};

LinkedRevisions& linkedRevisions() { return store().userInfo<GrowLinkedRevisions>(); }

// A record without its author's dictionary: the logged-in user's own record shows that user's
// cached profile; anyone else's keeps the author it had.
void setAuthor(kit::Row& record, const kit::Value& user) {
  using feed_values::text;
  // A non-empty author dictionary wins; its "easemob_username" and "headerpic" land in the row's
  // "ease_name" and "headpic".
  if (!user.empty()) {
    record.setText("nickname", text(user, "nickname"));
    record.setText("ease_name", text(user, "easemob_username"));
    record.setText("headpic", text(user, "headerpic"));
    record.setText("sex", text(user, "sex"));
    return;
  }
  const std::string userId = UserData::getUserID();
  // Relies on "account_id" being written first, as saveGrowData does in its text loop; another
  // user's record keeps whatever author fields the row already had.
  if (record.text("account_id") != userId) return;
  if (const auto own = UserModel::findWithId(userId)) {
    record.setText("nickname", own->nickname());
    record.setText("ease_name", own->easemob_username());
    record.setText("headpic", own->headerpic());
    record.setText("sex", own->sex());
  }
}

}  // namespace

const kit::EntityDescription& GrowModel::entity() {
  using kit::AttributeType;
  // Built on first call and shared after; "piclist" is a transformable value, the two ids are
  // integers and every other field is text.
  static const kit::EntityDescription description(
      "GrowModel", {{"id", AttributeType::integer64},   {"add_time_i", AttributeType::integer64},
                    {"add_time", AttributeType::text},  {"sort", AttributeType::text},
                    {"level", AttributeType::text},     {"account_id", AttributeType::text},
                    {"kid_id", AttributeType::text},    {"show_range", AttributeType::text},
                    {"mood", AttributeType::text},      {"height", AttributeType::text},
                    {"weight", AttributeType::text},    {"type", AttributeType::text},
                    {"content", AttributeType::text},   {"piclist", AttributeType::transformable},
                    {"is_album", AttributeType::text},  {"nickname", AttributeType::text},
                    {"ease_name", AttributeType::text}, {"headpic", AttributeType::text},
                    {"sex", AttributeType::text},       {"mr_user", AttributeType::text}},
      {{{"id"}}, {{"mr_user", "add_time"}}});
  return description;
}

std::shared_ptr<kit::Row> GrowModel::saveGrowData(const kit::Value& record, bool isList) {
  using feed_values::text;
  // The same id finds the existing row, so a record seen again is updated in place rather than
  // added.
  const std::int64_t recordId = feed_values::id(record);
  auto row = store().findFirst(entity(), {"id == %@", recordId});
  if (!row) row = store().insert(entity());
  row->setInteger("id", recordId);
  row->setInteger("add_time_i", feed_values::id(record, "add_time_i"));
  for (const char* key :
       {"add_time", "sort", "level", "account_id", "kid_id", "show_range", "mood", "height", "weight", "type"}) {
    row->setText(key, text(record, key));
  }
  row->setText("content", feed_values::content(record));
  row->setText("mr_user", UserData::getUserID());
  const kit::Value media = feed_values::list(record, "piclist");
  row->setValue("piclist", media);
  if (!media.empty()) row->setText("is_album", "1");
  setAuthor(*row, feed_values::dictionary(record, "user"));
  store().saveOrKeepPending();

  // Comments and praises hold the record id as text, so 1042 is matched as "1042".
  const std::string recordText = std::to_string(recordId);
  linkedRevisions().bump(recordText);
  if (isList) {
    // Without isList the cached comments stay untouched; with it they are dropped and each entry
    // of "comment" is inserted afresh.
    GrowComment::deleteByGroupid(recordText);
    for (const auto& comment : feed_values::list(record, "comment")) GrowComment::saveCommentGroup(comment, recordText);
  }
  // Praises are replaced on every call, whether or not isList is set.
  store().deleteAll(GrowPraise::entity(), {"growup_id == %@", recordText});
  store().saveOrKeepPending();
  for (const auto& praise : feed_values::list(record, "praise")) GrowPraise::savePraise(praise, recordText);
  store().saveOrKeepPending();
  return row;
}

std::uint64_t GrowModel::linkedRevision(const std::string& recordId) { return linkedRevisions().of(recordId); }

void GrowModel::deleteNotin(const kit::Value& page) {
  const kit::Value ids = feed_values::pageIds(page);
  // An empty page changes nothing.
  if (ids.empty()) return;
  // The page's ids run newest first, so front() is the highest. With ids [90, 75, 60] this removes
  // every cached record with id 90 or more, 90 itself included; the next call removes unlisted ids
  // from 60 to 90, such as 70, keeping 75 and 60.
  store().deleteAll(entity(), {"id >= %@", ids.front()});
  store().saveOrKeepPending();
  store().deleteAll(entity(), {"id >= %@ and id<= %@ and NOT(id IN %@)", ids.back(), ids.front(), ids});
  store().saveOrKeepPending();
}

void GrowModel::deleteByID(std::int64_t recordId) {
  // An unknown id is ignored.
  if (auto record = store().findFirst(entity(), {"id == %@", recordId})) {
    store().deleteRow(record);
    store().saveOrKeepPending();
  }
}

void GrowModel::savePraise(std::int64_t /*recordId*/) {}

const kit::EntityDescription& GrowComment::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "GrowComment",
      {"id", "add_time", "add_time_i", "content", "account_id", "reply_to_account_id", "reply_to_account_easename",
       "reply_to_account_name", "reply_to_sex", "growup_id", "nickname", "headerpic", "easemob_username", "sex",
       "mr_user"},
      {{{"id"}}, {{"growup_id", "add_time"}}});
  return description;
}

std::shared_ptr<kit::Row> GrowComment::saveCommentGroup(const kit::Value& comment, const std::string& recordId) {
  using feed_values::text;
  // Inserts without looking for the id, so replacing a record's comments needs them deleted first,
  // as saveGrowData does through deleteByGroupid.
  const auto row = store().insert(entity());
  for (const char* key : {"id", "add_time", "add_time_i", "account_id", "reply_to_account_id",
                          "reply_to_account_easename", "reply_to_account_name", "reply_to_sex"}) {
    row->setText(key, text(comment, key));
  }
  row->setText("content", feed_values::content(comment));
  row->setText("growup_id", recordId);
  linkedRevisions().bump(recordId);
  const kit::Value user = feed_values::dictionary(comment, "user");
  // Author fields come from the nested "user" dictionary when it is non-empty, otherwise from the
  // comment's own top-level keys.
  const kit::Value& author = user.empty() ? comment : user;
  for (const char* key : {"nickname", "headerpic", "easemob_username", "sex"}) row->setText(key, text(author, key));
  row->setText("mr_user", UserData::getUserID());
  store().saveOrKeepPending();
  return row;
}

void GrowComment::deleteByGroupid(const std::string& recordId) {
  linkedRevisions().bump(recordId);
  store().deleteAll(entity(), {"growup_id == %@", recordId});
  store().saveOrKeepPending();
}

void GrowComment::deleteById(const std::string& commentId) {
  if (auto comment = store().findFirst(entity(), {"id == %@", commentId})) {
    // The record id is read from the row before the row is deleted.
    linkedRevisions().bump(comment->text("growup_id"));
    store().deleteRow(comment);
    store().saveOrKeepPending();
  }
}

const kit::EntityDescription& GrowPraise::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "GrowPraise",
      {"id", "account_id", "add_time", "add_time_i", "nickname", "headerpic", "easemob_username", "growup_id", "sex"},
      {{{"growup_id", "add_time"}}});
  return description;
}

void GrowPraise::savePraise(const kit::Value& praise, const std::string& recordId) {
  using feed_values::text;
  // Bumped once per praise added, so a record with three praises advances its counter three times
  // here.
  linkedRevisions().bump(recordId);
  const auto row = store().insert(entity());
  for (const char* key : {"id", "account_id", "add_time", "add_time_i", "nickname", "headerpic", "easemob_username"}) {
    row->setText(key, text(praise, key));
  }
  row->setText("growup_id", recordId);
  store().saveOrKeepPending();
}

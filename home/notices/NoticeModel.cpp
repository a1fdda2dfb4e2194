/*
 * Maps the school notices between server rows and a local store entity keyed by id, and reads them
 * back. saveNotice upserts a server row, deleteGTid removes cached ids that a fresh first page
 * disproves, isRead sets the read flag, and cachedNotices fetches the rows shown before the server
 * answers. A NoticeModel wraps a shared store row, so each getter reads the row's current value,
 * and a change through one handle shows through every handle of that row. Each of the three
 * writers ends with saveOrKeepPending.
 */
#include "home/notices/NoticeModel.h"

#include "core/api/PmrReply.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

const kit::EntityDescription& NoticeModel::entity() {
  using kit::AttributeType;
  // A function-local static, built on the first call and used by every later fetch, insert and
  // delete.
  static const kit::EntityDescription description("NoticeModel",
                                                  {{"id", AttributeType::integer64},
                                                   {"title", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"add_time", AttributeType::text},
                                                   {"add_time_i", AttributeType::text},
                                                   {"adder_user", AttributeType::text},
                                                   {"adder_id", AttributeType::text},
                                                   {"is_top", AttributeType::integer64},
                                                   {"sort", AttributeType::integer64},
                                                   {"level", AttributeType::integer64},
                                                   {"state", AttributeType::integer64},
                                                   {"is_read", AttributeType::text}},
                                                  {{{"id"}}});
  return description;
}

NoticeModel NoticeModel::saveNotice(const kit::Value& notice) {
  auto& store = kit::Store::defaultStore();
  const auto id = PmrReply::integer(notice, "id");
  // The id is looked up first, so a notice that is already cached is overwritten in place instead
  // of being inserted twice.
  auto row = store.findFirst(entity(), {"id == %@", id});
  if (!row) row = store.insert(entity());
  const auto text = [&](const char* key) { return PmrReply::text(notice, key); };
  const auto number = [&](const char* key) { return PmrReply::integer(notice, key); };
  row->setInteger("id", id);
  row->setText("title", text("title"));
  row->setText("content", text("content"));
  row->setText("add_time", text("add_time"));
  row->setText("add_time_i", text("add_time_i"));
  // The server sends this field as add_user; it is stored as adder_user.
  row->setText("adder_user", text("add_user"));
  row->setText("adder_id", text("adder_id"));
  row->setInteger("is_top", number("is_top"));
  row->setInteger("sort", number("sort"));
  row->setInteger("level", number("level"));
  row->setInteger("state", number("state"));
  // is_read is taken from the server as well, so saving a notice replaces any read mark that
  // isRead set on that row.
  row->setText("is_read", text("is_read"));
  store.saveOrKeepPending();
  return NoticeModel(std::move(row));
}

void NoticeModel::deleteGTid(const kit::Value& firstPage) {
  if (!firstPage.is_array() || firstPage.empty()) return;
  auto& store = kit::Store::defaultStore();
  // The page is newest first, so the front holds the highest id and the back the lowest.
  const auto newest = PmrReply::integer(firstPage.front(), "id");
  const auto oldest = PmrReply::integer(firstPage.back(), "id");
  // With page ids 50 down to 41, this removes every cached id of 50 and above, 50 included.
  store.deleteAll(entity(), {"id >= %@", newest});
  store.saveOrKeepPending();
  kit::Value ids = kit::Value::array();
  for (const auto& notice : firstPage) ids.push_back(PmrReply::integer(notice, "id"));
  // Continuing the example, a cached 45 that the page lacks is removed, while ids below 41 are
  // left alone.
  store.deleteAll(entity(), {"id >= %@ and id<= %@ and NOT(id IN %@)", oldest, newest, ids});
  store.saveOrKeepPending();
}

void NoticeModel::isRead(const NoticeModel& notice) {
  // This writes through the shared row, so every NoticeModel that holds it reads "1" afterwards.
  notice.row_->setText("is_read", "1");
  kit::Store::defaultStore().saveOrKeepPending();
}

std::vector<NoticeModel> NoticeModel::cachedNotices(std::size_t limit) {
  auto rows = kit::Store::defaultStore().fetch(
      kit::FetchRequest(entity()).sortBy({{"is_top", false}, {"sort", false}, {"add_time_i", false}}).limit(limit));
  std::vector<NoticeModel> notices;
  notices.reserve(rows.size());
  for (auto& row : rows) notices.emplace_back(std::move(row));
  return notices;
}

NoticeModel::NoticeModel(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

std::int64_t NoticeModel::id() const { return row_->integer("id"); }
std::string NoticeModel::title() const { return row_->text("title"); }
std::string NoticeModel::content() const { return row_->text("content"); }
std::string NoticeModel::add_time() const { return row_->text("add_time"); }
std::string NoticeModel::add_time_i() const { return row_->text("add_time_i"); }
std::string NoticeModel::adder_user() const { return row_->text("adder_user"); }
std::string NoticeModel::adder_id() const { return row_->text("adder_id"); }
std::int64_t NoticeModel::is_top() const { return row_->integer("is_top"); }
std::int64_t NoticeModel::sort() const { return row_->integer("sort"); }
std::int64_t NoticeModel::level() const { return row_->integer("level"); }
std::int64_t NoticeModel::state() const { return row_->integer("state"); }
std::string NoticeModel::is_read() const { return row_->text("is_read"); }

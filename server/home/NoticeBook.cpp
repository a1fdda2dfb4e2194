#include "server/home/NoticeBook.h"

#include <algorithm>
#include <cmath>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/routing/PageSlice.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const kit::EntityDescription& noticeEntity() {
  static const kit::EntityDescription description("Notice",
                                                  {{"id", AttributeType::integer64},
                                                   {"kindergarten_id", AttributeType::integer64},
                                                   {"title", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"added_at", AttributeType::integer64},
                                                   {"adder_id", AttributeType::text},
                                                   {"add_user", AttributeType::text},
                                                   {"is_top", AttributeType::integer32},
                                                   {"sort", AttributeType::integer32},
                                                   {"level", AttributeType::integer32},
                                                   {"state", AttributeType::integer32}},
                                                  {{{"id"}}, {{"kindergarten_id"}}});
  return description;
}

const kit::EntityDescription& readEntity() {
  static const kit::EntityDescription description(
      "NoticeRead", {{"notice_id", AttributeType::integer64}, {"account_id", AttributeType::integer64}},
      {{{"notice_id", "account_id"}}});
  return description;
}

void fill(kit::Row& row, const Notice& notice) {
  row.setInteger("id", notice.id);
  row.setInteger("kindergarten_id", notice.kindergartenId);
  row.setText("title", notice.title);
  row.setText("content", notice.content);
  row.setInteger("added_at", wholeSeconds(notice.addedAt));
  row.setText("adder_id", notice.adderId);
  row.setText("add_user", notice.addUser);
  row.setInteger("is_top", notice.isTop);
  row.setInteger("sort", notice.sort);
  row.setInteger("level", notice.level);
  row.setInteger("state", notice.state);
}

Notice noticeFrom(const kit::Row& row) {
  Notice notice;
  notice.id = row.integer("id");
  notice.kindergartenId = row.integer("kindergarten_id");
  notice.title = row.text("title");
  notice.content = row.text("content");
  notice.addedAt = static_cast<double>(row.integer("added_at"));
  notice.adderId = row.text("adder_id");
  notice.addUser = row.text("add_user");
  notice.isTop = static_cast<int>(row.integer("is_top"));
  notice.sort = static_cast<int>(row.integer("sort"));
  notice.level = static_cast<int>(row.integer("level"));
  notice.state = static_cast<int>(row.integer("state"));
  return notice;
}

// The fields the application's notice cache reads, as texts the way the rest of the API writes them.
kit::Value noticeJson(const Notice& notice, bool read, const kit::DateFormatter& format) {
  return {{"id", std::to_string(notice.id)},
          {"title", notice.title},
          {"content", notice.content},
          {"add_time", format.stringFromDate(notice.addedAt)},
          {"add_time_i", std::to_string(static_cast<long long>(notice.addedAt))},
          {"add_user", notice.addUser},
          {"adder_id", notice.adderId},
          {"is_top", std::to_string(notice.isTop)},
          {"sort", std::to_string(notice.sort)},
          {"level", std::to_string(notice.level)},
          {"state", std::to_string(notice.state)},
          {"is_read", read ? "1" : "0"}};
}

bool hasRead(kit::Store& store, RecordId noticeId, RecordId readerId) {
  return store.count(readEntity(), {"notice_id == %@ and account_id == %@", noticeId, readerId}) > 0;
}

}  // namespace

std::vector<const kit::EntityDescription*> NoticeBook::tables() { return {&noticeEntity(), &readEntity()}; }

NoticeBook::NoticeBook(SchoolDatabase& database) : database_(database) {}

NoticeBook::~NoticeBook() = default;

bool NoticeBook::isEmpty() const {
  return database_.read([](kit::Store& store) { return store.count(noticeEntity()) == 0; });
}

bool NoticeBook::insert(const std::vector<Notice>& notices, const std::vector<NoticeRead>& reads) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& notice : notices) {
      rows.push_back(store.insert(noticeEntity()));
      fill(*rows.back(), notice);
    }
    for (const auto& read : reads) {
      rows.push_back(store.insert(readEntity()));
      rows.back()->setInteger("notice_id", read.noticeId);
      rows.back()->setInteger("account_id", read.accountId);
    }
    if (store.save()) return true;
    for (const auto& row : rows) store.deleteRow(row);  // unsaved rows must not ride on a later save
    return false;
  });
}

NoticePage NoticeBook::page(RecordId kindergartenId, RecordId readerId, long long page) const {
  return database_.read([&](kit::Store& store) {
    // A kindergarten publishes a few notices a week: reading its list whole is cheap.
    const auto rows = store.fetch(
        kit::FetchRequest(noticeEntity()).where({"kindergarten_id == %@", kindergartenId}).sortBy("id", false));
    NoticePage result;
    const auto slice = PageSlice::of(rows.size(), page, kPageSize);
    result.totalPages = slice.totalPages;
    const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    for (auto index = slice.first; index < slice.last; ++index) {
      const Notice notice = noticeFrom(*rows[index]);
      result.rows.push_back(noticeJson(notice, hasRead(store, notice.id, readerId), format));
    }
    return result;
  });
}

std::optional<Notice> NoticeBook::notice(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Notice> {
    const auto row = store.findFirst(noticeEntity(), {"id == %@", id});
    if (!row) return std::nullopt;
    return noticeFrom(*row);
  });
}

bool NoticeBook::markRead(RecordId noticeId, RecordId readerId) {
  return database_.write([&](kit::Store& store) {
    if (hasRead(store, noticeId, readerId)) return true;
    const auto row = store.insert(readEntity());
    row->setInteger("notice_id", noticeId);
    row->setInteger("account_id", readerId);
    if (store.save()) return true;
    store.deleteRow(row);
    return false;
  });
}

}  // namespace school

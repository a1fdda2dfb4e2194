/*
 * Keeps the school notices and their per-account read marks in two tables of the school database,
 * mapped through static RecordTables that also describe those tables for the schema. Seeding goes
 * through isEmpty and insert. The notice routes list a kindergarten's notices one page at a time
 * with each row's read flag, fetch one notice by id, and add a read mark only when none exists.
 * Every read and write runs inside a database_.read or database_.write callback.
 */
#include "server/home/NoticeBook.h"

#include <algorithm>
#include <cmath>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/routing/PageSlice.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

// A function-local static builds the table once, on first use, and the same object serves every
// later call.
const RecordTable<Notice>& noticeTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  static const RecordTable<Notice> table(
      "Notice",
      {integer("id", &Notice::id), integer("kindergarten_id", &Notice::kindergartenId), text("title", &Notice::title),
       text("content", &Notice::content), wholeSeconds("added_at", &Notice::addedAt),
       text("adder_id", &Notice::adderId), text("add_user", &Notice::addUser),
       integer("is_top", &Notice::isTop, AttributeType::integer32),
       integer("sort", &Notice::sort, AttributeType::integer32),
       integer("level", &Notice::level, AttributeType::integer32),
       integer("state", &Notice::state, AttributeType::integer32)},
      {{{"id"}}, {{"kindergarten_id"}}});
  return table;
}

const RecordTable<NoticeRead>& readTable() {
  using record_fields::integer;
  // A read mark has no id of its own: it is only the pair of notice and account, which hasRead
  // looks up.
  static const RecordTable<NoticeRead> table(
      "NoticeRead", {integer("notice_id", &NoticeRead::noticeId), integer("account_id", &NoticeRead::accountId)},
      {{{"notice_id", "account_id"}}});
  return table;
}

// The fields the application's notice cache reads, as texts the way the rest of the API writes them.
kit::Value noticeJson(const Notice& notice, bool read, const kit::DateFormatter& format) {
  // Every number goes out as a string. "add_time" is the formatted date and "add_time_i" the whole
  // seconds cut toward zero, so 1700000000.7 becomes "1700000000".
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
  // Any count above zero reads as read, so a pair stored twice still gives one true flag.
  return store.count(readTable().description(), {"notice_id == %@ and account_id == %@", noticeId, readerId}) > 0;
}

}  // namespace

std::vector<const kit::EntityDescription*> NoticeBook::tables() {
  return {&noticeTable().description(), &readTable().description()};
}

NoticeBook::NoticeBook(SchoolDatabase& database) : database_(database) {}

NoticeBook::~NoticeBook() = default;

bool NoticeBook::isEmpty() const {
  // Only the notice table decides, so read marks without notices still count as empty.
  return database_.read([](kit::Store& store) { return store.count(noticeTable().description()) == 0; });
}

kit::Result<void> NoticeBook::insert(const std::vector<Notice>& notices, const std::vector<NoticeRead>& reads) {
  // The notice rows and then the read rows are inserted in one write callback and handed together
  // to a single saveOrDrop call.
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& notice : notices) rows.push_back(noticeTable().insert(store, notice));
    for (const auto& read : reads) rows.push_back(readTable().insert(store, read));
    return saveOrDrop(store, rows);
  });
}

NoticePage NoticeBook::page(RecordId kindergartenId, RecordId readerId, long long page) const {
  return database_.read([&](kit::Store& store) {
    // A kindergarten publishes a few notices a week: reading its list whole is cheap.
    const auto rows = store.fetch(kit::FetchRequest(noticeTable().description())
                                      .where({"kindergarten_id == %@", kindergartenId})
                                      .sortBy("id", false));
    NoticePage result;
    // Only the rows from slice.first up to slice.last are converted, so a page costs at most
    // kPageSize read lookups whatever the list's length.
    const auto slice = PageSlice::of(rows.size(), page, kPageSize);
    result.totalPages = slice.totalPages;
    // One formatter serves the whole page.
    const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    for (auto index = slice.first; index < slice.last; ++index) {
      const Notice notice = noticeTable().from(*rows[index]);
      // Each row asks the store separately whether this reader has marked it.
      result.rows.push_back(noticeJson(notice, hasRead(store, notice.id, readerId), format));
    }
    return result;
  });
}

std::optional<Notice> NoticeBook::notice(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Notice> {
    // The lookup is by id alone; NoticeRoutes checks afterwards that the notice belongs to the
    // caller's kindergarten.
    const auto row = store.findFirst(noticeTable().description(), {"id == %@", id});
    if (!row) return std::nullopt;
    return noticeTable().from(*row);
  });
}

kit::Result<void> NoticeBook::markRead(RecordId noticeId, RecordId readerId) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    // The check runs inside the same write as the insert. A second mark for the same notice and
    // reader saves nothing and still succeeds.
    if (hasRead(store, noticeId, readerId)) return {};
    return saveOrDrop(store, {readTable().insert(store, NoticeRead{noticeId, readerId})});
  });
}

}  // namespace school

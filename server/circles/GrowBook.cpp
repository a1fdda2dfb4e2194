/*
 * Stores growth records on top of FeedBook's comments and praises, plus a hiding table in which a
 * parent keeps records from a given viewer. Reads run through database().read and writes through
 * database().write, each write saving once and taking its rows back on failure. page filters by
 * scope in the store with an id cursor. album loads all of a child's records, then filters and
 * slices them in memory.
 */
#include "server/circles/GrowBook.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "server/circles/FeedRows.h"
#include "server/circles/GrowEntities.h"
#include "server/routing/PageSlice.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

namespace entities = grow_entities;
using feed_rows::deleteRows;
using feed_rows::findById;
using feed_rows::insertAll;

// The pair that both isHiddenFrom and setHiddenFrom look up.
kit::Predicate hidingOf(RecordId parentId, RecordId viewerId) {
  return {"parent_id == %@ and viewer_id == %@", parentId, viewerId};
}

void fillHiding(const std::shared_ptr<kit::Row>& row, RecordId parentId, RecordId viewerId) {
  row->setInteger("parent_id", parentId);
  row->setInteger("viewer_id", viewerId);
}

// E.g. the scope {3, class 7, no kid} with cursor 50 gives "kindergarten_id == 3 and id < 50 and
// class_id == 7". Each optional adds its clause only when it is set.
kit::Predicate scopeBelow(const GrowScope& scope, RecordId below) {
  std::string format = "kindergarten_id == %@ and id < %@";
  std::vector<kit::Value> arguments = {scope.kindergartenId, below};
  if (scope.classId) {
    format += " and class_id == %@";
    arguments.emplace_back(*scope.classId);
  }
  if (scope.kidId) {
    format += " and kid_id == %@";
    arguments.emplace_back(*scope.kidId);
  }
  return kit::Predicate::withArguments(std::move(format), std::move(arguments));
}

}  // namespace

// Records, hiding, comments and praises: the descriptions registered for grow.sqlite.
std::vector<const kit::EntityDescription*> GrowBook::tables() {
  return {&entities::records().description(), &entities::hiding(), &entities::reactions().comments().description(),
          &entities::reactions().praises().description()};
}

GrowBook::GrowBook(SchoolDatabase& database) : FeedBook(database, entities::reactions()) {}

bool GrowBook::isEmpty() const {
  return database().read([](kit::Store& store) { return store.count(entities::records().description()) == 0; });
}

kit::Result<void> GrowBook::insert(const std::vector<GrowRecord>& records, const std::vector<GrowComment>& comments,
                                   const std::vector<GrowPraise>& praises) {
  return database().write([&](kit::Store& store) {
    feed_rows::Rows rows;
    insertAll(store, entities::records(), records, rows);
    insertReactions(store, comments, praises, rows);
    // One save covers the records and their reactions; every inserted row is handed over, so a
    // failed save can drop them all.
    return saveOrDrop(store, rows);
  });
}

GrowRecordPage GrowBook::page(const GrowScope& scope, RecordId before, std::size_t size) const {
  // A cursor of 0 or less starts from the newest: the largest RecordId lets every id pass "id <
  // below".
  const RecordId below = before > 0 ? before : std::numeric_limits<RecordId>::max();
  return database().read([&](kit::Store& store) {
    // One more than asked tells whether older records follow.
    const auto rows = store.fetch(kit::FetchRequest(entities::records().description())
                                      .where(scopeBelow(scope, below))
                                      .sortBy("id", false)
                                      .limit(size + 1));
    GrowRecordPage page;
    // E.g. size 10 fetches up to 11 rows; getting 11 sets more, and the 11th is not returned.
    page.more = rows.size() > size;
    for (std::size_t index = 0; index < rows.size() && index < size; ++index) {
      page.records.push_back(entities::records().from(*rows[index]));
    }
    return page;
  });
}

GrowAlbumPage GrowBook::album(RecordId kidId, long long page, std::size_t size) const {
  // Whether a record carries media lies inside its media list, so the filter runs here.
  std::vector<GrowRecord> withMedia;
  // Every record of the child is read newest first; those with an empty piclist are skipped below.
  for (auto& record : database().read([&](kit::Store& store) {
         return entities::records().from(
             store.findAll(entities::records().description(), {"kid_id == %@", kidId}, {{"id", false}}));
       })) {
    if (!record.piclist.empty()) withMedia.push_back(std::move(record));
  }
  GrowAlbumPage album;
  const auto slice = PageSlice::of(withMedia.size(), page, size);
  album.pages = slice.totalPages;
  // Records are moved out of withMedia, which is not used afterwards.
  for (auto index = slice.first; index < slice.last; ++index) album.records.push_back(std::move(withMedia[index]));
  return album;
}

std::optional<GrowRecord> GrowBook::record(RecordId id) const {
  return database().read([&](kit::Store& store) { return findById(store, entities::records(), id); });
}

kit::Result<GrowRecord> GrowBook::addRecord(GrowRecord record) {
  return database().write(
      [&](kit::Store& store) { return insertWithNextId(store, entities::records(), std::move(record)); });
}

kit::Result<void> GrowBook::deleteRecord(RecordId id) {
  return database().write([&](kit::Store& store) {
    const auto undoRecord =
        deleteRows(store, entities::records(), store.findAll(entities::records().description(), {"id == %@", id}));
    // The record's reactions are deleted in the same turn, so the one save removes the record and
    // everything under it.
    const auto undoReactions = deleteReactionsUnder(store, id);
    // On a failed save, copies of the record and of its reactions are inserted back.
    return saveOrUndo(store, [&] {
      undoRecord();
      undoReactions();
    });
  });
}

bool GrowBook::isHiddenFrom(RecordId parentId, RecordId viewerId) const {
  return database().read(
      [&](kit::Store& store) { return store.count(entities::hiding(), hidingOf(parentId, viewerId)) > 0; });
}

kit::Result<void> GrowBook::setHiddenFrom(RecordId parentId, RecordId viewerId, bool hidden) {
  return database().write([&](kit::Store& store) -> kit::Result<void> {
    const auto rows = store.findAll(entities::hiding(), hidingOf(parentId, viewerId));
    // The pair is already in the wanted state, so nothing is written and the call succeeds.
    if (hidden == !rows.empty()) return {};
    if (!hidden) {
      for (const auto& row : rows) store.deleteRow(row);
      // Unhiding deletes the matching rows; if the save fails, a fresh row for the pair is
      // inserted in their place.
      return saveOrUndo(store, [&] { fillHiding(store.insert(entities::hiding()), parentId, viewerId); });
    }
    const auto row = store.insert(entities::hiding());
    fillHiding(row, parentId, viewerId);
    // Hiding adds one row; if the save fails, the row is deleted again.
    return saveOrUndo(store, [&] { store.deleteRow(row); });
  });
}

}  // namespace school

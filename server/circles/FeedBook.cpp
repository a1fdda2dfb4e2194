#include "server/circles/FeedBook.h"

#include <utility>

#include "kit/data/Store.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using feed_rows::addWithNextId;
using feed_rows::deleteRows;
using feed_rows::findById;
using feed_rows::insertAll;
using feed_rows::recordsOf;

}  // namespace

FeedBook::FeedBook(SchoolDatabase& database, const FeedReactionTables& tables) : database_(database), tables_(tables) {}

FeedBook::~FeedBook() = default;

std::vector<FeedComment> FeedBook::comments(RecordId itemId) const {
  return database_.read([&](kit::Store& store) {
    return recordsOf(store.findAll(tables_.comments(), {tables_.itemKey() + " == %@", itemId}, {{"id", true}}),
                     [&](const kit::Row& row) { return tables_.commentFrom(row); });
  });
}

std::optional<FeedComment> FeedBook::comment(RecordId id) const {
  return database_.read([&](kit::Store& store) {
    return findById(store, tables_.comments(), id, [&](const kit::Row& row) { return tables_.commentFrom(row); });
  });
}

std::optional<FeedComment> FeedBook::addComment(FeedComment comment) {
  return database_.write([&](kit::Store& store) {
    return addWithNextId(store, tables_.comments(), std::move(comment),
                         [&](kit::Row& row, const FeedComment& added) { tables_.fill(row, added); });
  });
}

bool FeedBook::deleteComment(RecordId id) {
  return database_.write([&](kit::Store& store) {
    const auto undo = deleteRows(
        store, tables_.comments(), store.findAll(tables_.comments(), {"id == %@", id}),
        [&](const kit::Row& row) { return tables_.commentFrom(row); },
        [&](kit::Row& row, const FeedComment& comment) { tables_.fill(row, comment); });
    return saveOrUndo(store, undo);
  });
}

std::vector<FeedPraise> FeedBook::praises(RecordId itemId) const {
  return database_.read([&](kit::Store& store) {
    return recordsOf(store.findAll(tables_.praises(), {tables_.itemKey() + " == %@", itemId}, {{"id", true}}),
                     [&](const kit::Row& row) { return tables_.praiseFrom(row); });
  });
}

FeedBook::Change FeedBook::addPraise(RecordId itemId, RecordId accountId, double now) {
  // The check and the insert share one turn on the store: two taps at once still make one praise.
  return database_.write([&](kit::Store& store) {
    const kit::Predicate own{tables_.itemKey() + " == %@ and account_id == %@", itemId, accountId};
    if (store.count(tables_.praises(), own) > 0) return Change::unchanged;
    const RecordId id = nextId(store, tables_.praises());
    const auto row = store.insert(tables_.praises());
    tables_.fill(*row, FeedPraise{id, itemId, accountId, now});
    return saveOrUndo(store, [&] { store.deleteRow(row); }) ? Change::done : Change::failed;
  });
}

FeedBook::Change FeedBook::cancelPraise(RecordId itemId, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    const auto rows =
        store.findAll(tables_.praises(), {tables_.itemKey() + " == %@ and account_id == %@", itemId, accountId});
    if (rows.empty()) return Change::unchanged;
    const auto undo = deleteRows(
        store, tables_.praises(), rows, [&](const kit::Row& row) { return tables_.praiseFrom(row); },
        [&](kit::Row& row, const FeedPraise& praise) { tables_.fill(row, praise); });
    return saveOrUndo(store, undo) ? Change::done : Change::failed;
  });
}

void FeedBook::insertReactions(kit::Store& store, const std::vector<FeedComment>& comments,
                               const std::vector<FeedPraise>& praises, feed_rows::Rows& inserted) const {
  insertAll(
      store, tables_.comments(), comments, [&](kit::Row& row, const FeedComment& c) { tables_.fill(row, c); },
      inserted);
  insertAll(
      store, tables_.praises(), praises, [&](kit::Row& row, const FeedPraise& p) { tables_.fill(row, p); }, inserted);
}

std::function<void()> FeedBook::deleteReactionsUnder(kit::Store& store, RecordId itemId) const {
  const kit::Predicate under{tables_.itemKey() + " == %@", itemId};
  auto undoComments = deleteRows(
      store, tables_.comments(), store.findAll(tables_.comments(), under),
      [&](const kit::Row& row) { return tables_.commentFrom(row); },
      [this](kit::Row& row, const FeedComment& comment) { tables_.fill(row, comment); });
  auto undoPraises = deleteRows(
      store, tables_.praises(), store.findAll(tables_.praises(), under),
      [&](const kit::Row& row) { return tables_.praiseFrom(row); },
      [this](kit::Row& row, const FeedPraise& praise) { tables_.fill(row, praise); });
  return [undoComments = std::move(undoComments), undoPraises = std::move(undoPraises)] {
    undoComments();
    undoPraises();
  };
}

}  // namespace school

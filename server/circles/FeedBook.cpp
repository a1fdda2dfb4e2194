/*
 * Implements the comment and praise operations that every feed shares, through the
 * FeedReactionTables a subclass passes in. Reads run inside database_.read and each write inside
 * database_.write, saving once. The protected helpers insertReactions and deleteReactionsUnder
 * never save. They run inside a subclass's own write, which gathers the inserted rows or combines
 * the undo closures and then saves once.
 */
#include "server/circles/FeedBook.h"

#include <utility>

#include "kit/data/Store.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using feed_rows::deleteRows;
using feed_rows::findById;
using feed_rows::insertAll;

}  // namespace

FeedBook::FeedBook(SchoolDatabase& database, const FeedReactionTables& tables) : database_(database), tables_(tables) {}

FeedBook::~FeedBook() = default;

std::vector<FeedComment> FeedBook::comments(RecordId itemId) const {
  return database_.read([&](kit::Store& store) {
    const auto& comments = tables_.comments();
    // Sorted by ascending id; the item column's name comes from the tables, e.g. post_id for
    // circles.
    return comments.from(store.findAll(comments.description(), {tables_.itemKey() + " == %@", itemId}, {{"id", true}}));
  });
}

std::optional<FeedComment> FeedBook::comment(RecordId id) const {
  return database_.read([&](kit::Store& store) { return findById(store, tables_.comments(), id); });
}

kit::Result<FeedComment> FeedBook::addComment(FeedComment comment) {
  return database_.write(
      [&](kit::Store& store) { return insertWithNextId(store, tables_.comments(), std::move(comment)); });
}

kit::Result<void> FeedBook::deleteComment(RecordId id) {
  return database_.write([&](kit::Store& store) {
    const auto& comments = tables_.comments();
    // An id that matches nothing yields no rows, so only the save runs and its outcome is the
    // answer.
    const auto undo = deleteRows(store, comments, store.findAll(comments.description(), {"id == %@", id}));
    return saveOrUndo(store, undo);
  });
}

std::vector<FeedPraise> FeedBook::praises(RecordId itemId) const {
  return database_.read([&](kit::Store& store) {
    const auto& praises = tables_.praises();
    return praises.from(store.findAll(praises.description(), {tables_.itemKey() + " == %@", itemId}, {{"id", true}}));
  });
}

FeedBook::Change FeedBook::addPraise(RecordId itemId, RecordId accountId, double now) {
  // The check and the insert share one turn on the store: two taps at once still make one praise.
  return database_.write([&](kit::Store& store) {
    const kit::Predicate own{tables_.itemKey() + " == %@ and account_id == %@", itemId, accountId};
    // The account already praised this item, so nothing is written and no save is made.
    if (store.count(tables_.praises().description(), own) > 0) return Change::unchanged;
    // A failed insert reads as failed, which callers can tell apart from unchanged.
    return insertWithNextId(store, tables_.praises(), FeedPraise{0, itemId, accountId, now}) ? Change::done
                                                                                             : Change::failed;
  });
}

FeedBook::Change FeedBook::cancelPraise(RecordId itemId, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    const auto& praises = tables_.praises();
    const auto rows =
        store.findAll(praises.description(), {tables_.itemKey() + " == %@ and account_id == %@", itemId, accountId});
    // The account has no praise here, so the store is left untouched.
    if (rows.empty()) return Change::unchanged;
    // Every matching row is removed; if the save fails, copies of them are inserted back.
    return saveOrUndo(store, deleteRows(store, praises, rows)) ? Change::done : Change::failed;
  });
}

void FeedBook::insertReactions(kit::Store& store, const std::vector<FeedComment>& comments,
                               const std::vector<FeedPraise>& praises, feed_rows::Rows& inserted) const {
  // Rows are appended after any the caller already inserted, so one list covers the item rows and
  // their reactions together.
  insertAll(store, tables_.comments(), comments, inserted);
  insertAll(store, tables_.praises(), praises, inserted);
}

std::function<void()> FeedBook::deleteReactionsUnder(kit::Store& store, RecordId itemId) const {
  const kit::Predicate under{tables_.itemKey() + " == %@", itemId};
  auto undoComments = deleteRows(store, tables_.comments(), store.findAll(tables_.comments().description(), under));
  auto undoPraises = deleteRows(store, tables_.praises(), store.findAll(tables_.praises().description(), under));
  // The closure re-inserts copies of both deleted sets; the caller runs it only when its save
  // fails.
  return [undoComments = std::move(undoComments), undoPraises = std::move(undoPraises)] {
    undoComments();
    undoPraises();
  };
}

}  // namespace school

/*
 * Keeps circle posts, with the comments and praises under them, in SchoolDatabase; every read runs
 * inside database().read and every change inside database().write. The reaction handling comes
 * from FeedBook. This class adds the post table, paging by descending id within a CircleScope, and
 * a delete that removes a post together with every reaction under it.
 */
#include "server/circles/CircleBook.h"

#include <functional>
#include <limits>
#include <utility>

#include "kit/data/Row.h"
#include "server/circles/CircleEntities.h"
#include "server/circles/FeedRows.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

namespace entities = circle_entities;
using feed_rows::deleteRows;
using feed_rows::findById;
using feed_rows::insertAll;

}  // namespace

// There are three tables: posts, then the comments and praises of the shared reaction tables.
std::vector<const kit::EntityDescription*> CircleBook::tables() {
  return {&entities::posts().description(), &entities::reactions().comments().description(),
          &entities::reactions().praises().description()};
}

CircleBook::CircleBook(SchoolDatabase& database) : FeedBook(database, entities::reactions()) {}

bool CircleBook::isEmpty() const {
  return database().read([](kit::Store& store) { return store.count(entities::posts().description()) == 0; });
}

kit::Result<void> CircleBook::insert(const std::vector<CirclePost>& posts, const std::vector<CircleComment>& comments,
                                     const std::vector<CirclePraise>& praises) {
  // Posts and reactions go in within one write, and all their rows are gathered into one set that
  // is handed to saveOrDrop.
  return database().write([&](kit::Store& store) {
    feed_rows::Rows rows;
    insertAll(store, entities::posts(), posts, rows);
    insertReactions(store, comments, praises, rows);
    return saveOrDrop(store, rows);
  });
}

CirclePostPage CircleBook::page(const CircleScope& scope, RecordId before, std::size_t size) const {
  // A cursor of 0 or less starts from the newest post, because every id is below the largest
  // RecordId. A cursor of 57 lists ids 56 and lower.
  const RecordId below = before > 0 ? before : std::numeric_limits<RecordId>::max();
  return database().read([&](kit::Store& store) {
    // A scope without a classId (the school circle, or a principal's class circle) leaves out the
    // class filter.
    kit::Predicate predicate =
        scope.classId ? kit::Predicate{"kindergarten_id == %@ and categ == %@ and class_id == %@ and id < %@",
                                       scope.kindergartenId, scope.categ, *scope.classId, below}
                      : kit::Predicate{"kindergarten_id == %@ and categ == %@ and id < %@", scope.kindergartenId,
                                       scope.categ, below};
    // One more than asked tells whether older posts follow.
    const auto rows = store.fetch(kit::FetchRequest(entities::posts().description())
                                      .where(std::move(predicate))
                                      .sortBy("id", false)
                                      .limit(size + 1));
    CirclePostPage page;
    // With size 10, a fetch of 11 rows sets more to true, and only the first 10 rows are kept.
    page.more = rows.size() > size;
    for (std::size_t index = 0; index < rows.size() && index < size; ++index) {
      page.posts.push_back(entities::posts().from(*rows[index]));
    }
    return page;
  });
}

std::optional<CirclePost> CircleBook::post(RecordId id) const {
  return database().read([&](kit::Store& store) { return findById(store, entities::posts(), id); });
}

kit::Result<CirclePost> CircleBook::addPost(CirclePost post) {
  return database().write(
      [&](kit::Store& store) { return insertWithNextId(store, entities::posts(), std::move(post)); });
}

kit::Result<void> CircleBook::deletePost(RecordId id) {
  return database().write([&](kit::Store& store) {
    // Deleting an id that matches no post finds no rows, so only its reactions, if any, are
    // removed.
    const auto undoPost =
        deleteRows(store, entities::posts(), store.findAll(entities::posts().description(), {"id == %@", id}));
    const auto undoReactions = deleteReactionsUnder(store, id);
    // The undo steps of both deletions are handed to saveOrUndo as one step, so the post and its
    // reactions are treated together.
    return saveOrUndo(store, [&] {
      undoPost();
      undoReactions();
    });
  });
}

}  // namespace school

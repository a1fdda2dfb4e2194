/*
 * Keeps circle posts, their comments and their praises in a kit::LockedStore, and runs every read
 * and write inside one store_->access call, so each operation sees and changes the store in a
 * single turn. Writes collect what they add or delete and pass an undo to saveOrUndo, which saves
 * the store or runs the undo, so a failed save leaves the rows as they were. Rows are converted
 * through circle_entities (fill, postFrom, commentFrom, praiseFrom), and the id, insert and delete
 * helpers come from feed_rows. A book is made only through open, which answers null when the data
 * file cannot be opened.
 */
#include "server/CircleBook.h"

#include <functional>
#include <limits>
#include <utility>

#include "kit/data/LockedStore.h"
#include "kit/data/Row.h"
#include "server/CircleEntities.h"
#include "server/FeedRows.h"

namespace school {
namespace {

namespace entities = circle_entities;
using feed_rows::addWithNextId;
using feed_rows::deleteRows;
using feed_rows::findById;
using feed_rows::insertAll;
using feed_rows::nextId;
using feed_rows::recordsOf;
using feed_rows::saveOrUndo;

}  // namespace

// The constructor is private, so this is the only way to get a book; a file the store cannot open
// gives nullptr rather than a book.
std::unique_ptr<CircleBook> CircleBook::open(const std::filesystem::path& file) {
  auto store = kit::LockedStore::open(file.string());
  if (!store) return nullptr;
  return std::unique_ptr<CircleBook>(new CircleBook(std::move(store)));
}

CircleBook::CircleBook(std::unique_ptr<kit::LockedStore> store) : store_(std::move(store)) {}

CircleBook::~CircleBook() = default;

// Only the post table is counted, so a file holding comments or praises but no posts still counts
// as empty.
bool CircleBook::isEmpty() const {
  return store_->access([](kit::Store& store) { return store.count(entities::post()) == 0; });
}

// All three lists go in within one access turn. `rows` gathers every inserted row so that, if the
// save fails, the undo deletes each of them and nothing of the batch stays. fill writes the
// records' own ids, so none are assigned here.
bool CircleBook::insert(const std::vector<CirclePost>& posts, const std::vector<CircleComment>& comments,
                        const std::vector<CirclePraise>& praises) {
  return store_->access([&](kit::Store& store) {
    feed_rows::Rows rows;
    insertAll(store, entities::post(), posts, entities::fill, rows);
    insertAll(store, entities::comment(), comments, entities::fill, rows);
    insertAll(store, entities::praise(), praises, entities::fill, rows);
    return saveOrUndo(store, [&] {
      for (const auto& row : rows) store.deleteRow(row);
    });
  });
}

// A cursor of 0 means no upper bound, so the page starts at the newest post; any other cursor
// lists only smaller ids, that is, older posts. Example: before 40 and size 10 fetch at most 11
// rows with ids under 40, highest first; if 11 come back, more is true and only the first 10 are
// kept.
CirclePostPage CircleBook::page(const CircleScope& scope, RecordId before, std::size_t size) const {
  const RecordId below = before > 0 ? before : std::numeric_limits<RecordId>::max();
  return store_->access([&](kit::Store& store) {
    // With a class id only that class's posts match; without one, every post of the kindergarten
    // and category matches, whatever its class_id.
    kit::Predicate predicate =
        scope.classId ? kit::Predicate{"kindergarten_id == %@ and categ == %@ and class_id == %@ and id < %@",
                                       scope.kindergartenId, scope.categ, *scope.classId, below}
                      : kit::Predicate{"kindergarten_id == %@ and categ == %@ and id < %@", scope.kindergartenId,
                                       scope.categ, below};
    // One more than asked tells whether older posts follow.
    const auto rows = store.fetch(
        kit::FetchRequest(entities::post()).where(std::move(predicate)).sortBy("id", false).limit(size + 1));
    CirclePostPage page;
    page.more = rows.size() > size;
    for (std::size_t index = 0; index < rows.size() && index < size; ++index) {
      page.posts.push_back(entities::postFrom(*rows[index]));
    }
    return page;
  });
}

std::optional<CirclePost> CircleBook::post(RecordId id) const {
  // nullopt when no post has this id.
  return store_->access([&](kit::Store& store) { return findById(store, entities::post(), id, entities::postFrom); });
}

std::optional<CirclePost> CircleBook::addPost(CirclePost post) {
  // The next id is chosen and the row written in the same turn, so no other writer can take that
  // id in between.
  return store_->access(
      [&](kit::Store& store) { return addWithNextId(store, entities::post(), std::move(post), entities::fill); });
}

// The post, its comments and its praises go in one turn. Each deleteRows keeps what it removed and
// returns an undo; if the save fails, all three undos put the rows back, so comments and praises
// are never lost while their post stays. An unknown id deletes nothing, and the save still runs.
bool CircleBook::deletePost(RecordId id) {
  return store_->access([&](kit::Store& store) {
    const auto undoPost = deleteRows(store, entities::post(), store.findAll(entities::post(), {"id == %@", id}),
                                     entities::postFrom, entities::fill);
    const auto undoComments =
        deleteRows(store, entities::comment(), store.findAll(entities::comment(), {"post_id == %@", id}),
                   entities::commentFrom, entities::fill);
    const auto undoPraises =
        deleteRows(store, entities::praise(), store.findAll(entities::praise(), {"post_id == %@", id}),
                   entities::praiseFrom, entities::fill);
    return saveOrUndo(store, [&] {
      undoPost();
      undoComments();
      undoPraises();
    });
  });
}

// Oldest first, by ascending id.
std::vector<CircleComment> CircleBook::comments(RecordId postId) const {
  return store_->access([&](kit::Store& store) {
    return recordsOf(store.findAll(entities::comment(), {"post_id == %@", postId}, {{"id", true}}),
                     entities::commentFrom);
  });
}

std::optional<CircleComment> CircleBook::comment(RecordId id) const {
  return store_->access(
      [&](kit::Store& store) { return findById(store, entities::comment(), id, entities::commentFrom); });
}

std::optional<CircleComment> CircleBook::addComment(CircleComment comment) {
  return store_->access(
      [&](kit::Store& store) { return addWithNextId(store, entities::comment(), std::move(comment), entities::fill); });
}

// Only the comment itself goes; comments whose reply_to_id points at it are kept.
bool CircleBook::deleteComment(RecordId id) {
  return store_->access([&](kit::Store& store) {
    const auto undo = deleteRows(store, entities::comment(), store.findAll(entities::comment(), {"id == %@", id}),
                                 entities::commentFrom, entities::fill);
    return saveOrUndo(store, undo);
  });
}

// Oldest first, by ascending id.
std::vector<CirclePraise> CircleBook::praises(RecordId postId) const {
  return store_->access([&](kit::Store& store) {
    return recordsOf(store.findAll(entities::praise(), {"post_id == %@", postId}, {{"id", true}}),
                     entities::praiseFrom);
  });
}

CircleBook::Change CircleBook::addPraise(RecordId postId, RecordId accountId, double now) {
  // The check and the insert share one turn on the store: two taps at once still make one praise.
  return store_->access([&](kit::Store& store) {
    if (store.count(entities::praise(), {"post_id == %@ and account_id == %@", postId, accountId}) > 0) {
      return Change::unchanged;
    }
    // The new row's undo deletes it again, so a failed save leaves no praise behind and answers
    // failed.
    const auto row = store.insert(entities::praise());
    // nextId is read inside the same turn as the insert, so two praises added at once cannot share
    // an id.
    entities::fill(*row, CirclePraise{nextId(store, entities::praise()), postId, accountId, now});
    return saveOrUndo(store, [&] { store.deleteRow(row); }) ? Change::done : Change::failed;
  });
}

// Every praise this account left on the post is removed; none at all answers unchanged, without a
// save.
CircleBook::Change CircleBook::cancelPraise(RecordId postId, RecordId accountId) {
  return store_->access([&](kit::Store& store) {
    const auto rows = store.findAll(entities::praise(), {"post_id == %@ and account_id == %@", postId, accountId});
    if (rows.empty()) return Change::unchanged;
    return saveOrUndo(store, deleteRows(store, entities::praise(), rows, entities::praiseFrom, entities::fill))
               ? Change::done
               : Change::failed;
  });
}

}  // namespace school

#include "server/CircleBook.h"

#include <functional>
#include <limits>

#include "kit/data/LockedStore.h"
#include "kit/data/Row.h"
#include "server/CircleEntities.h"

namespace school {
namespace {

namespace entities = circle_entities;

// Saves, or takes the changes back: unsaved changes would otherwise ride on the next save.
bool saveOrUndo(kit::Store& store, const std::function<void()>& undo) {
  if (store.save()) return true;
  undo();
  return false;
}

RecordId nextId(kit::Store& store, const kit::EntityDescription& entity) {
  const auto newest = store.fetch(kit::FetchRequest(entity).sortBy("id", false).limit(1));
  return newest.empty() ? 1 : newest.front()->integer("id") + 1;
}

template <typename Record>
std::vector<Record> recordsOf(const std::vector<std::shared_ptr<kit::Row>>& rows, Record (*convert)(const kit::Row&)) {
  std::vector<Record> records;
  records.reserve(rows.size());
  for (const auto& row : rows) records.push_back(convert(*row));
  return records;
}

// Deletes rows and answers how to take the deletion back: a deleted row cannot be revived, but a
// copy inserted beside it nets the save out to no change.
template <typename Record>
std::function<void()> deleteRows(kit::Store& store, const kit::EntityDescription& entity,
                                 const std::vector<std::shared_ptr<kit::Row>>& rows,
                                 Record (*convert)(const kit::Row&)) {
  auto records = recordsOf(rows, convert);
  for (const auto& row : rows) store.deleteRow(row);
  return [&store, &entity, records = std::move(records)] {
    for (const auto& record : records) entities::fill(*store.insert(entity), record);
  };
}

}  // namespace

std::unique_ptr<CircleBook> CircleBook::open(const std::filesystem::path& file) {
  auto store = kit::LockedStore::open(file.string());
  if (!store) return nullptr;
  return std::unique_ptr<CircleBook>(new CircleBook(std::move(store)));
}

CircleBook::CircleBook(std::unique_ptr<kit::LockedStore> store) : store_(std::move(store)) {}

CircleBook::~CircleBook() = default;

bool CircleBook::isEmpty() const {
  return store_->access([](kit::Store& store) { return store.count(entities::post()) == 0; });
}

bool CircleBook::insert(const std::vector<CirclePost>& posts, const std::vector<CircleComment>& comments,
                        const std::vector<CirclePraise>& praises) {
  return store_->access([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    const auto insertAll = [&](const kit::EntityDescription& entity, const auto& records) {
      for (const auto& record : records) {
        rows.push_back(store.insert(entity));
        entities::fill(*rows.back(), record);
      }
    };
    insertAll(entities::post(), posts);
    insertAll(entities::comment(), comments);
    insertAll(entities::praise(), praises);
    return saveOrUndo(store, [&] {
      for (const auto& row : rows) store.deleteRow(row);
    });
  });
}

CirclePostPage CircleBook::page(const CircleScope& scope, RecordId before, std::size_t size) const {
  const RecordId below = before > 0 ? before : std::numeric_limits<RecordId>::max();
  return store_->access([&](kit::Store& store) {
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
  return store_->access([&](kit::Store& store) -> std::optional<CirclePost> {
    const auto row = store.findFirst(entities::post(), {"id == %@", id});
    if (!row) return std::nullopt;
    return entities::postFrom(*row);
  });
}

std::optional<CirclePost> CircleBook::addPost(CirclePost post) {
  return store_->access([&](kit::Store& store) -> std::optional<CirclePost> {
    post.id = nextId(store, entities::post());
    const auto row = store.insert(entities::post());
    entities::fill(*row, post);
    if (!saveOrUndo(store, [&] { store.deleteRow(row); })) return std::nullopt;
    return post;
  });
}

bool CircleBook::deletePost(RecordId id) {
  return store_->access([&](kit::Store& store) {
    const auto undoPost =
        deleteRows(store, entities::post(), store.findAll(entities::post(), {"id == %@", id}), entities::postFrom);
    const auto undoComments = deleteRows(
        store, entities::comment(), store.findAll(entities::comment(), {"post_id == %@", id}), entities::commentFrom);
    const auto undoPraises = deleteRows(store, entities::praise(),
                                        store.findAll(entities::praise(), {"post_id == %@", id}), entities::praiseFrom);
    return saveOrUndo(store, [&] {
      undoPost();
      undoComments();
      undoPraises();
    });
  });
}

std::vector<CircleComment> CircleBook::comments(RecordId postId) const {
  return store_->access([&](kit::Store& store) {
    return recordsOf(store.findAll(entities::comment(), {"post_id == %@", postId}, {{"id", true}}),
                     entities::commentFrom);
  });
}

std::optional<CircleComment> CircleBook::comment(RecordId id) const {
  return store_->access([&](kit::Store& store) -> std::optional<CircleComment> {
    const auto row = store.findFirst(entities::comment(), {"id == %@", id});
    if (!row) return std::nullopt;
    return entities::commentFrom(*row);
  });
}

std::optional<CircleComment> CircleBook::addComment(CircleComment comment) {
  return store_->access([&](kit::Store& store) -> std::optional<CircleComment> {
    comment.id = nextId(store, entities::comment());
    const auto row = store.insert(entities::comment());
    entities::fill(*row, comment);
    if (!saveOrUndo(store, [&] { store.deleteRow(row); })) return std::nullopt;
    return comment;
  });
}

bool CircleBook::deleteComment(RecordId id) {
  return store_->access([&](kit::Store& store) {
    const auto undo = deleteRows(store, entities::comment(), store.findAll(entities::comment(), {"id == %@", id}),
                                 entities::commentFrom);
    return saveOrUndo(store, undo);
  });
}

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
    const auto row = store.insert(entities::praise());
    entities::fill(*row, CirclePraise{nextId(store, entities::praise()), postId, accountId, now});
    return saveOrUndo(store, [&] { store.deleteRow(row); }) ? Change::done : Change::failed;
  });
}

CircleBook::Change CircleBook::cancelPraise(RecordId postId, RecordId accountId) {
  return store_->access([&](kit::Store& store) {
    const auto rows = store.findAll(entities::praise(), {"post_id == %@ and account_id == %@", postId, accountId});
    if (rows.empty()) return Change::unchanged;
    return saveOrUndo(store, deleteRows(store, entities::praise(), rows, entities::praiseFrom)) ? Change::done
                                                                                                : Change::failed;
  });
}

}  // namespace school

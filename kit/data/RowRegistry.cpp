/*
 * Tracks one store's rows between saves. Stored rows are found by entity and key through weak
 * pointers, so each key has at most one live Row. Unsaved inserts and edited rows are held
 * strongly in ordered lists, and deletions of stored rows are kept as key sets per entity. The
 * store writes a save from insertedRows(), changedRows() and forEachDeletion(), then calls saved()
 * with the new keys.
 */
#include "kit/data/RowRegistry.h"

#include <algorithm>
#include <cassert>

#include "kit/data/EntityDescription.h"
#include "kit/data/ProgrammingError.h"
#include "kit/data/RoomAfterAllocator.h"
#include "kit/data/Row.h"

namespace kit {

std::shared_ptr<Row> RowRegistry::insert(const EntityDescription& entity) {
  // New rows of an entity usually come in runs filled alike: room for the texts of the one made
  // before, and a little more, spares growing each row as its texts are set.
  std::size_t textBytes = 0;
  if (newestInsertEntity() == &entity) {
    const std::size_t previous = inserted_.back()->fields_.textBytes();
    // Example: if the previous row of this entity holds 800 text bytes, the new one gets room for
    // 900; a different entity or no pending insert starts at 0.
    textBytes = previous + previous / 8;
  }
  // The row and its fields in one allocation.
  RoomRequest request{newRows_, RowFields::blockBytes(entity.attributes().size(), textBytes), {}};
  // weak_from_this() is empty unless a shared_ptr owns this registry, so deleteRow and restoreRow
  // would then reject the row.
  auto row = std::allocate_shared<Row>(RoomAfterAllocator<Row>(request), Row::PrivateTag{}, entity, weak_from_this(),
                                       request.room);
  inserted_.push_back(row);
  return row;
}

const EntityDescription* RowRegistry::newestInsertEntity() const {
  return inserted_.empty() ? nullptr : &inserted_.back()->entity();
}

std::shared_ptr<Row> RowRegistry::rowFor(const EntityDescription& entity, std::int64_t key,
                                         const std::function<RowFields()>& load) {
  EntityRows& rows = rowsOf(entity);
  // operator[] makes an empty slot for an unseen key, so lock() is null both for a key never
  // fetched and for a row that has gone; either way load() runs.
  auto& slot = rows.live[key];
  if (auto row = slot.lock()) return row;
  auto row = std::make_shared<Row>(Row::PrivateTag{}, entity, weak_from_this(), key, load());
  slot = row;
  if (rows.live.size() >= rows.sweepAt) sweep(rows);
  return row;
}

void RowRegistry::sweep(EntityRows& rows) {
  std::erase_if(rows.live, [](const auto& entry) { return entry.second.expired(); });
  // The next sweep waits until the map doubles its survivors, never below 64: 100 survivors put it
  // at 200, 10 put it at 64.
  rows.sweepAt = std::max<std::size_t>(64, rows.live.size() * 2);
}

void RowRegistry::rowChanged(const std::shared_ptr<Row>& row) {
  assert(row->key_ != 0 && !row->deleted_);
  // The flag keeps each row in changed_ at most once per save.
  if (row->changed_) return;
  row->changed_ = true;
  changed_.push_back(row);
}

void RowRegistry::deleteRow(const std::shared_ptr<Row>& row) {
  // A row of another store, or of one already destroyed, fails this check.
  if (row->registry_.lock().get() != this) programmingError("a row is deleted through a store it does not belong to");
  if (row->deleted_) return;
  row->deleted_ = true;
  // Key 0 is an insert not yet saved: it sits only in inserted_, so leaving that list is the whole
  // deletion.
  if (row->key_ == 0) {
    std::erase(inserted_, row);
    return;
  }
  rowsOf(row->entity()).deleted.insert(row->key_);
}

void RowRegistry::restoreRow(const std::shared_ptr<Row>& row) {
  if (row->registry_.lock().get() != this) programmingError("a row is restored through a store it does not belong to");
  if (!row->deleted_) return;
  row->deleted_ = false;
  if (row->key_ == 0) {
    // The insert goes back at the end, so its save order among other inserts can change.
    inserted_.push_back(row);
    return;
  }
  rowsOf(row->entity()).deleted.erase(row->key_);
}

void RowRegistry::deleteStored(const EntityDescription& entity, std::int64_t key) {
  EntityRows& rows = rowsOf(entity);
  if (auto found = rows.live.find(key); found != rows.live.end()) {
    // A live row is marked too, and the key is recorded whether or not the row was ever fetched.
    if (auto row = found->second.lock()) row->deleted_ = true;
  }
  rows.deleted.insert(key);
}

const std::set<std::int64_t>& RowRegistry::deletedKeys(const EntityDescription& entity) const {
  // A static empty set lets this const method answer for an unseen entity without adding an entry.
  static const std::set<std::int64_t> none;
  const auto found = entities_.find(&entity);
  return found == entities_.end() ? none : found->second.deleted;
}

bool RowRegistry::hasChanges() const {
  if (!inserted_.empty()) return true;
  if (std::any_of(changed_.begin(), changed_.end(), [](const auto& row) { return !row->deleted_; })) return true;
  return std::any_of(entities_.begin(), entities_.end(),
                     [](const auto& entry) { return !entry.second.deleted.empty(); });
}

void RowRegistry::forEachDeletion(
    const std::function<void(const EntityDescription&, const std::set<std::int64_t>&)>& visit) const {
  for (const auto& [entity, rows] : entities_) {
    if (!rows.deleted.empty()) visit(*entity, rows.deleted);
  }
}

void RowRegistry::saved(const std::vector<std::int64_t>& insertedKeys) {
  assert(insertedKeys.size() == inserted_.size());
  // Deleted keys first: a new row may take a key freed by this save.
  for (auto& [entity, rows] : entities_) {
    for (auto key : rows.deleted) rows.live.erase(key);
    rows.deleted.clear();
  }
  for (const auto& row : changed_) row->changed_ = false;
  for (std::size_t i = 0; i < inserted_.size(); ++i) {
    // A row only this list holds ends here, in the pass that reads it; a later fetch makes a new one.
    const std::shared_ptr<Row> row = std::move(inserted_[i]);
    row->key_ = insertedKeys[i];
    // A count above 1 means a holder besides this local copy, so the row is filed under its new
    // key for later fetches to share.
    if (row.use_count() > 1) rowsOf(row->entity()).live[row->key_] = row;
  }
  inserted_.clear();
  changed_.clear();
}

}  // namespace kit

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "kit/data/RowFields.h"
#include "kit/data/RowSlabs.h"

namespace kit {

class EntityDescription;
class Row;

// A store's live rows and its changes since the last save. Stored rows are known weakly, one
// object per key, so everyone who fetches a row shares it; rows with unsaved changes are held
// until saved, as edits must not be lost when the last screen lets go of a row.
class RowRegistry : public std::enable_shared_from_this<RowRegistry> {
 public:
  std::shared_ptr<Row> insert(const EntityDescription& entity);
  // The live row of a stored key, made from `load()` when nobody holds it.
  std::shared_ptr<Row> rowFor(const EntityDescription& entity, std::int64_t key,
                              const std::function<RowFields()>& load);

  void rowChanged(const std::shared_ptr<Row>& row);
  void deleteRow(const std::shared_ptr<Row>& row);
  void deleteStored(const EntityDescription& entity, std::int64_t key);
  // Takes back a deletion not saved yet.
  void restoreRow(const std::shared_ptr<Row>& row);

  // Stored keys deleted since the last save.
  const std::set<std::int64_t>& deletedKeys(const EntityDescription& entity) const;
  bool hasChanges() const;

  // The entity of the newest insert not saved yet; nullptr when there is none.
  const EntityDescription* newestInsertEntity() const;
  // What the next save writes: inserts in the order they were made, edits, deletes by entity.
  const std::vector<std::shared_ptr<Row>>& insertedRows() const { return inserted_; }
  const std::vector<std::shared_ptr<Row>>& changedRows() const { return changed_; }
  void forEachDeletion(const std::function<void(const EntityDescription&, const std::set<std::int64_t>&)>& visit) const;

  // The save wrote everything; `insertedKeys` are the new rows' keys in insertedRows() order.
  void saved(const std::vector<std::int64_t>& insertedKeys);

 private:
  struct EntityRows {
    std::unordered_map<std::int64_t, std::weak_ptr<Row>> live;
    std::set<std::int64_t> deleted;
    std::size_t sweepAt = 64;
  };

  EntityRows& rowsOf(const EntityDescription& entity) { return entities_[&entity]; }
  static void sweep(EntityRows& rows);

  // Where new rows are made; rows may outlive it, as each slab goes with its last row.
  RowSlabs newRows_;
  std::unordered_map<const EntityDescription*, EntityRows> entities_;
  std::vector<std::shared_ptr<Row>> inserted_;
  std::vector<std::shared_ptr<Row>> changed_;
};

}  // namespace kit

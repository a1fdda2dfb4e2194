/*
 * Shared helpers for the books' writes: the next id for a table, the errors a write answers, and
 * saving with a rollback of the unsaved changes.
 */
#include "server/store/RowIds.h"

#include "kit/data/FetchRequest.h"
#include "server/SchoolError.h"

namespace school {

RecordId nextId(kit::Store& store, const kit::EntityDescription& entity) {
  const auto newest = store.fetch(kit::FetchRequest(entity).sortBy("id", false).limit(1));
  // Highest id plus one, so ids 1, 2 and 7 give 8. Gaps are never filled, and removing the highest
  // row lets its id be handed out again.
  return newest.empty() ? 1 : newest.front()->integer("id") + 1;
}

kit::Error unsavedError() { return schoolError("the data file did not take the change"); }

kit::Error missingRowError(const kit::EntityDescription& entity) {
  return schoolError("the " + entity.name() + " row to change is gone");
}

kit::Result<void> saveOrUndo(kit::Store& store, const std::function<void()>& undo) {
  if (store.save()) return {};
  // undo runs only when the save fails, before the error is returned.
  undo();
  return kit::failure(unsavedError());
}

kit::Result<void> saveOrDrop(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& inserted) {
  return saveOrUndo(store, [&] {
    for (const auto& row : inserted) store.deleteRow(row);
  });
}

}  // namespace school

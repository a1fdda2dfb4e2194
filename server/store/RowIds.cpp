#include "server/store/RowIds.h"

#include "kit/data/FetchRequest.h"

namespace school {

RecordId nextId(kit::Store& store, const kit::EntityDescription& entity) {
  const auto newest = store.fetch(kit::FetchRequest(entity).sortBy("id", false).limit(1));
  return newest.empty() ? 1 : newest.front()->integer("id") + 1;
}

bool saveOrUndo(kit::Store& store, const std::function<void()>& undo) {
  if (store.save()) return true;
  undo();
  return false;
}

bool saveOrDrop(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& inserted) {
  return saveOrUndo(store, [&] {
    for (const auto& row : inserted) store.deleteRow(row);
  });
}

}  // namespace school

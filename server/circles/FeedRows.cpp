#include "server/circles/FeedRows.h"

#include "kit/data/FetchRequest.h"

namespace school::feed_rows {

bool saveOrUndo(kit::Store& store, const std::function<void()>& undo) {
  if (store.save()) return true;
  undo();
  return false;
}

RecordId nextId(kit::Store& store, const kit::EntityDescription& entity) {
  const auto newest = store.fetch(kit::FetchRequest(entity).sortBy("id", false).limit(1));
  return newest.empty() ? 1 : newest.front()->integer("id") + 1;
}

}  // namespace school::feed_rows

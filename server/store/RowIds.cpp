#include "server/store/RowIds.h"

#include "kit/data/FetchRequest.h"

namespace school {

RecordId nextId(kit::Store& store, const kit::EntityDescription& entity) {
  const auto newest = store.fetch(kit::FetchRequest(entity).sortBy("id", false).limit(1));
  return newest.empty() ? 1 : newest.front()->integer("id") + 1;
}

}  // namespace school

/*
 * open answers null when Store::open fails; otherwise the store is wrapped for locked access.
 */
#include "kit/data/LockedStore.h"

namespace kit {

std::unique_ptr<LockedStore> LockedStore::open(const std::string& path) {
  auto store = Store::open(path);
  if (!store) return nullptr;
  return std::unique_ptr<LockedStore>(new LockedStore(std::move(store)));
}

}  // namespace kit

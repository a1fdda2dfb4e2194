#include "services/messaging/GroupStore.h"

#include <utility>

#include "kit/data/LockedStore.h"
#include "kit/data/Store.h"
#include "services/messaging/GroupRecord.h"

namespace services {

GroupStore::GroupStore(std::shared_ptr<kit::LockedStore> store) : store_(std::move(store)) {}

std::vector<Group> GroupStore::groups() {
  return store_->access([](kit::Store& store) {
    std::vector<Group> groups;
    for (const auto& row : store.findAll(groupEntity())) groups.push_back(readGroup(*row));
    return groups;
  });
}

std::optional<Group> GroupStore::group(const std::string& groupId) {
  return store_->access([&](kit::Store& store) -> std::optional<Group> {
    const auto row = store.findFirstByAttribute(groupEntity(), "groupId", groupId);
    if (!row) return std::nullopt;
    return readGroup(*row);
  });
}

void GroupStore::replaceAll(const std::vector<Group>& groups) {
  store_->access([&](kit::Store& store) {
    store.deleteAll(groupEntity());
    for (const auto& group : groups) writeGroup(*store.insert(groupEntity()), group);
    store.saveOrKeepPending();
  });
}

void GroupStore::save(const Group& group) {
  store_->access([&](kit::Store& store) {
    auto row = store.findFirstByAttribute(groupEntity(), "groupId", group.groupId);
    if (!row) row = store.insert(groupEntity());
    writeGroup(*row, group);
    store.saveOrKeepPending();
  });
}

void GroupStore::remove(const std::string& groupId) {
  store_->access([&](kit::Store& store) {
    if (store.deleteAll(groupEntity(), {"groupId == %@", groupId}) > 0) store.saveOrKeepPending();
  });
}

}  // namespace services

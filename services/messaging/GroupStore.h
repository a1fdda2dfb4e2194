#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/messaging/Group.h"

namespace kit {
class LockedStore;
}

namespace services {

// One user's groups as last fetched or announced, kept in the user's store file. Safe to use
// from any thread; every change is saved at once.
class GroupStore {
 public:
  explicit GroupStore(std::shared_ptr<kit::LockedStore> store);

  std::vector<Group> groups();
  std::optional<Group> group(const std::string& groupId);
  // The service's list replaces the kept one.
  void replaceAll(const std::vector<Group>& groups);
  void save(const Group& group);
  void remove(const std::string& groupId);

 private:
  std::shared_ptr<kit::LockedStore> store_;
};

}  // namespace services

#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace school {

// A chat group as the relay's clients know it: members by messaging user name, owner included.
struct RelayGroup {
  std::string groupId;
  std::string subject;
  std::string owner;
  std::vector<std::string> members;

  bool hasMember(const std::string& userName) const {
    return std::find(members.begin(), members.end(), userName) != members.end();
  }

  // {"group_id", "subject", "owner", "members"}
  kit::Value toJson() const {
    return kit::Value{{"group_id", groupId}, {"subject", subject}, {"owner", owner}, {"members", members}};
  }
};

}  // namespace school

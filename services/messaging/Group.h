#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace services {

// A chat group as the messaging service knows it. `members` lists everyone, the owner included.
struct Group {
  std::string groupId;
  std::string subject;
  std::string owner;
  std::vector<std::string> members;

  bool hasMember(const std::string& userName) const {
    return std::find(members.begin(), members.end(), userName) != members.end();
  }

  bool operator==(const Group&) const = default;
};

}  // namespace services

#pragma once

#include <string>

// A person the praise line or a comment line names: the name shown, and who a tap on it opens.
struct NamedUser {
  std::string nickname;
  std::string account_id;
  std::string easemob_username;
};

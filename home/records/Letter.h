#pragma once

#include <optional>
#include <string>

// One of the user's letters to the principal.
struct Letter {
  std::string id;  // sent back as "mailbox_id" to delete it
  std::string content;
  std::string add_time;  // when it was written
  // The principal's answer; none until there is one.
  std::optional<std::string> reply;
};

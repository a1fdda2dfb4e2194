#pragma once

#include <string>

#include "kit/foundation/Value.h"

namespace chat_test {

// A friend as the friend list sends it; `type` "0" is a parent, "1" a teacher, "2" the principal.
inline kit::Value friendRow(const std::string& id, const std::string& nickname, const std::string& type,
                            const std::string& realname = "") {
  return {{"id", id},
          {"nickname", nickname},
          {"realname", realname},
          {"type", type},
          {"account", "1390000" + id},
          {"easemob_username", "pmr" + id},
          {"headerpic", ""},
          {"sex", "1"},
          {"label_id", ""}};
}

}  // namespace chat_test

#pragma once

#include <optional>
#include <string>

#include "services/messaging/Message.h"

// A system message with what its extension says, read once.
struct PushMessage {
  // What a message that carries an extension dictionary adds.
  struct Extension {
    int code = 0;  // 0 when it names none
    std::string title;
    std::string res;  // what the screen of `code` opens
  };

  services::Message message;  // as the messaging client keeps it
  std::optional<Extension> extension;

  int code() const { return extension ? extension->code : 0; }
};

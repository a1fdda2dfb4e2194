#pragma once

#include <string>

namespace services {

// A receiver's word that it read a one-to-one message: `from` is the receiver (stamped by the
// service), `messageId` the message it read.
struct ReadAck {
  std::string from;
  std::string messageId;

  bool operator==(const ReadAck&) const = default;
};

}  // namespace services

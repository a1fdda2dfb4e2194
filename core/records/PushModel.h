#pragma once

#include <cstddef>

namespace kit {
class EntityDescription;
}
namespace services {
struct Message;
}

// The system messages received from the reserved senders, one row per message and per
// logged-in user (`mr_user`), kept in the default store so that red dots can count them by
// system-message code until they are cleared. Counts and clearing see only the logged-in user's
// rows. Main thread only; every change is saved at once.
class PushModel {
 public:
  static const kit::EntityDescription& entity();

  // Stores a message for the logged-in user; a message already stored for that user (same
  // message id) is stored once. Answers whether it stored a new row.
  static bool savePushMessage(const services::Message& message);
  // The logged-in user's rows of `code`.
  static std::size_t countByCode(long code);
  // Removes the logged-in user's rows of `code`, marks their messages read in the messaging
  // client, then posts "NotiMessageList" and "NotiPushRed" (also when there was nothing to clear).
  static void deletePushByCode(long code);

 private:
  PushModel() = delete;
};

#pragma once

#include <string>

#include "server/routing/ApiReply.h"

namespace school {

class ApiRouter;
class MailboxBook;
struct ApiCall;

// Timed reminders: a user's own reminders for a time of day, listed, added and removed.
class RemindRoutes {
 public:
  explicit RemindRoutes(MailboxBook& book);

  void addTo(ApiRouter& router);

  // "HH:mm", hours 00 to 23 and minutes 00 to 59.
  static bool isTimeOfDay(const std::string& text);

 private:
  ApiReply lists(const ApiCall& call);
  ApiReply remove(const ApiCall& call);
  ApiReply add(const ApiCall& call);

  MailboxBook& book_;
};

}  // namespace school

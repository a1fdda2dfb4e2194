#pragma once

#include <string>

#include "server/routing/ApiAnswer.h"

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
  ApiAnswer lists(const ApiCall& call);
  ApiAnswer remove(const ApiCall& call);
  ApiAnswer add(const ApiCall& call);

  MailboxBook& book_;
};

}  // namespace school

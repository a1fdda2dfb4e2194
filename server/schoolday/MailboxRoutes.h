#pragma once

#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class MailboxBook;
struct ApiCall;

// The principal's mailbox: a user's own letters, listed, written and removed.
class MailboxRoutes {
 public:
  explicit MailboxRoutes(MailboxBook& book);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer lists(const ApiCall& call);
  ApiAnswer remove(const ApiCall& call);
  ApiAnswer add(const ApiCall& call);

  MailboxBook& book_;
};

}  // namespace school

#pragma once

#include "server/routing/ApiReply.h"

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
  ApiReply lists(const ApiCall& call);
  ApiReply remove(const ApiCall& call);
  ApiReply add(const ApiCall& call);

  MailboxBook& book_;
};

}  // namespace school

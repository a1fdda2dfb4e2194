#pragma once

#include <optional>

#include "server/routing/ApiReply.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class SchoolStore;
struct ApiCall;

// The messaging side of the API under "/EaseMob": user look-ups, messaging accounts, chat
// groups and their members. Callers see only people and groups of their own kindergarten.
class MessagingRoutes {
 public:
  explicit MessagingRoutes(SchoolStore& store);

  void addTo(ApiRouter& router);

 private:
  ApiReply messagingAccount(const ApiCall& call);
  ApiReply userInfo(const ApiCall& call);
  ApiReply chatGroup(const ApiCall& call);
  ApiReply chatGroupMembers(const ApiCall& call);

  // The group when the caller is one of its members; otherwise the refusal in reply.
  std::optional<ChatGroup> groupOfMember(const ApiCall& call, ApiReply& reply) const;

  SchoolStore& store_;
};

}  // namespace school

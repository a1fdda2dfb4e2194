#pragma once

#include <optional>

#include "server/routing/ApiAnswer.h"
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
  ApiAnswer messagingAccount(const ApiCall& call);
  ApiAnswer userInfo(const ApiCall& call);
  ApiAnswer chatGroup(const ApiCall& call);
  ApiAnswer chatGroupMembers(const ApiCall& call);

  // The group when the caller is one of its members; otherwise the refusal.
  kit::Result<ChatGroup, ApiRefusal> groupOfMember(const ApiCall& call) const;

  SchoolStore& store_;
};

}  // namespace school

#pragma once

#include <optional>
#include <string>

#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class FriendBook;
class FriendshipChanges;
class FriendRequestBook;
class Relay;
class SchoolStore;
struct ApiCall;

// How the asking user grows their friend list: the requests they received and accepting one, the
// phone search, asking someone, and the invitation they send to those not yet here. The asking
// user is the login's account; the "owner" a client sends is not read.
class FriendRequestRoutes {
 public:
  static constexpr const char* requestAction = "1001";
  static constexpr const char* commandSender = "admin";

  // Without a relay the asked user learns of a request when they open their requests.
  FriendRequestRoutes(const SchoolStore& store, const FriendBook& friends, FriendRequestBook& requests,
                      FriendshipChanges& changes, Relay* relay, std::string apiBaseUrl);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer requestList(const ApiCall& call);
  ApiAnswer accept(const ApiCall& call);
  ApiAnswer search(const ApiCall& call);
  ApiAnswer request(const ApiCall& call);
  ApiAnswer invitation(const ApiCall& call) const;

  // Another account of the asking user's kindergarten with that messaging name.
  std::optional<Account> colleagueByMessagingName(const Account& asking, const std::string& name) const;
  void tellOfRequest(const Account& from, const Account& to, const std::string& remark) const;

  const SchoolStore& store_;
  const FriendBook& friends_;
  FriendRequestBook& requests_;
  FriendshipChanges& changes_;
  Relay* relay_;
  std::string apiBaseUrl_;
};

}  // namespace school

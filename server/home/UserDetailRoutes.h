#pragma once

#include <optional>

#include "kit/foundation/Value.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class FriendBook;
class FriendshipChanges;
class GrowBook;
class ProfileBook;
class SchoolStore;
struct ApiCall;

// Another user's profile as the profile screen shows it, the end of a friendship, and the switch
// that keeps one's child's growth records from a user. The asking user is the login's account:
// the "owner" a client sends is not read, and only users of the same kindergarten are shown.
class UserDetailRoutes {
 public:
  static constexpr const char* noUserMessage = "用户不存在";

  UserDetailRoutes(SchoolStore& store, const FriendBook& friends, FriendshipChanges& changes, GrowBook& grows,
                   const ProfileBook& profiles);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer detail(const ApiCall& call);
  ApiAnswer deleteFriend(const ApiCall& call);
  ApiAnswer lookGrow(const ApiCall& call);

  // The account of a messaging user name or an account id, when it shares the caller's kindergarten.
  std::optional<Account> reachable(const Account& caller, std::optional<Account> other) const;
  std::optional<Kid> kidOf(const Account& account) const;
  kit::Value detailJson(const Account& caller, const Account& shown) const;

  SchoolStore& store_;
  const FriendBook& friends_;
  FriendshipChanges& changes_;
  GrowBook& grows_;
  const ProfileBook& profiles_;
};

}  // namespace school

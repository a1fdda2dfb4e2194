#pragma once

#include <optional>

#include "server/chat/FriendBook.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class LabelBook;
class SchoolStore;
struct ApiCall;

// Whom the asking user knows: friends on the messaging side, and the family of their child. The
// asking user is the login's account: the "owner" a client sends is not read.
class FriendRoutes {
 public:
  static constexpr const char* noKidMessage = "暂无孩子信息";

  FriendRoutes(SchoolStore& store, FriendBook& friends, const LabelBook& labels);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer isFriend(const ApiCall& call);
  ApiAnswer friendList(const ApiCall& call);
  ApiAnswer familyList(const ApiCall& call, FamilyTie::Relation relation);

  std::optional<RecordId> kidOf(RecordId account) const;

  SchoolStore& store_;
  FriendBook& friends_;
  const LabelBook& labels_;
};

}  // namespace school

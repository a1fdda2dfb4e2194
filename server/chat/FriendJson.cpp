/*
 * Builds the object the address book caches for one friend, with the ids and the account type as
 * decimal strings and an absent label as an empty string.
 */
#include "server/chat/FriendJson.h"

#include <string>

namespace school {

kit::Value friendJson(const Account& account, std::optional<RecordId> labelId) {
  return {{"id", std::to_string(account.id)},
          {"account", account.account},
          {"nickname", account.nickname},
          {"realname", account.realname},
          {"headerpic", account.headerpic},
          {"easemob_username", account.easemobUsername},
          {"label_id", labelId ? std::to_string(*labelId) : ""},
          {"type", std::to_string(static_cast<int>(account.type))},
          {"sex", account.sex}};
}

}  // namespace school

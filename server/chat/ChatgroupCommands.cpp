/*
 * Turns a member's nickname change or departure into command messages sent from the service
 * account to each other member of the group, one relay send per recipient. Both public calls build
 * their payload and pass it to sendToOthers, which reads the group's member list from the store at
 * the moment of sending.
 */
#include "server/chat/ChatgroupCommands.h"

#include "kit/foundation/Log.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayError.h"
#include "server/relay/RelayMessage.h"
#include "server/store/SchoolStore.h"

namespace school {

ChatgroupCommands::ChatgroupCommands(const SchoolStore& store, Relay* relay) : store_(store), relay_(relay) {}

void ChatgroupCommands::memberChanged(const GroupMember& member, const Account& account) const {
  const kit::Value ext = {
      {"group_id", member.groupId},
      {"account_id", std::to_string(account.id)},
      {"account_type", std::to_string(static_cast<int>(account.type))},
      {"my_group_nickename", member.groupNickname},
      {"nickname", account.nickname},
      {"easemob_username", account.easemobUsername},
      {"categ", member.categ},
      {"account", account.account},
      {"headerpic", account.headerpic},
      {"sex", account.sex},
  };
  sendToOthers(member.groupId, account.id, memberChangedAction, ext);
}

void ChatgroupCommands::memberLeft(const std::string& groupId, const Account& account) const {
  sendToOthers(groupId, account.id, memberLeftAction, {{"group_id", groupId}, {"usernames", account.easemobUsername}});
}

// Failures stay here: a failed send is logged and the loop goes on to the next member, so the
// caller never learns of it. The actor is skipped by id, which matters for a nickname change,
// since that member is still in the group.
void ChatgroupCommands::sendToOthers(const std::string& groupId, RecordId actorId, const char* action,
                                     const kit::Value& ext) const {
  if (!relay_) return;
  for (const auto& member : store_.groupMembers(groupId)) {
    if (member.accountId == actorId) continue;
    const auto account = store_.accountById(member.accountId);
    // A member without a messaging account has no mailbox; it reads the members when it opens the group.
    if (!account || account->easemobUsername.empty()) continue;
    if (const auto sent =
            relay_->sendSystemMessage(sender, account->easemobUsername, RelayMessage::commandBody(action), ext);
        !sent) {
      kit::log("group command ", action, " to ", account->easemobUsername, " not sent: ", textOf(sent.error()));
    }
  }
}

}  // namespace school

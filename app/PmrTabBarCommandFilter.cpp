#include "app/PmrTabBarCommandFilter.h"

#include "chat/groups/GroupChatUser.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/NumberText.h"
#include "core/text/ObjectForKey.h"
#include "services/Messaging.h"
#include "services/messaging/MessagingUserName.h"

int PmrTabBarCommandFilter::actionOf(const services::Message& command) {
  return NumberText::integerValue(command.content.action);
}

bool PmrTabBarCommandFilter::mayApply(const services::Message& command, services::Messaging& messaging) {
  const std::string& sender = command.from;
  if (services::isReservedMessagingSender(sender)) return true;
  const kit::Value& ext = command.content.ext;
  switch (actionOf(command)) {
    case friendRequestAction:
      return !sender.empty() && sender == FuncPublic::objTostr(objectForKey(ext, "req_username"));
    case groupMemberChangedAction:
    case groupMemberRemovedAction:
      return isGroupMember(sender, FuncPublic::objTostr(objectForKey(ext, "group_id")), messaging);
    default: return true;
  }
}

bool PmrTabBarCommandFilter::isGroupMember(const std::string& userName, const std::string& groupId,
                                           services::Messaging& messaging) {
  if (userName.empty() || groupId.empty()) return false;
  if (const auto group = messaging.group(groupId); group && group->hasMember(userName)) return true;
  return GroupChatUser::groupUserbyEase(userName, groupId).has_value();
}

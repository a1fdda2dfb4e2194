/*
 * Opens chat-related screens by pushing a newly made controller onto the navigation stack of the
 * screen `from`, animated. When `from` has no navigation controller, push does nothing and the new
 * screen is dropped.
 */
#include "chat/ChatLinks.h"

#include <memory>

#include "chat/contacts/ContactListVC.h"
#include "chat/groups/GroupChatDetailVC.h"
#include "home/profile/UserDetailVC.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"

namespace {

void push(kit::ViewController& from, std::shared_ptr<kit::ViewController> screen) {
  if (auto navigation = from.navigationController()) navigation->pushViewController(std::move(screen), true);
}

}  // namespace

void openContactList(kit::ViewController& from) { push(from, std::make_shared<ContactListVC>()); }

void openUserDetail(kit::ViewController& from, const std::string& easeName, const UserDetailOrigin& origin) {
  auto detail = std::make_shared<UserDetailVC>();
  // The title and the group nickname are set only when the origin carries them.
  if (origin.title) detail->setTitle(*origin.title);
  detail->setEaseUser(easeName);
  if (origin.groupNickName) detail->setGroupNickName(*origin.groupNickName);
  // fromChat is passed on as 1, otherwise 0.
  detail->setFrom(origin.fromChat ? 1 : 0);
  detail->setFlag(origin.flag);
  push(from, std::move(detail));
}

void openGroupChatDetail(kit::ViewController& from, const std::string& groupId) {
  // The group detail screen gets a callback that does nothing.
  auto detail = std::make_shared<GroupChatDetailVC>([] {});
  detail->setGroupID(groupId);
  push(from, std::move(detail));
}

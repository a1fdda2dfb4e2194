#include "chat/ChatLinks.h"

#include <memory>

#include "chat/ContactListVC.h"
#include "chat/GroupChatDetailVC.h"
#include "home/UserDetailVC.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"

namespace {

void push(kit::ViewController& from, std::shared_ptr<kit::ViewController> screen) {
  if (auto navigation = from.navigationController()) navigation->pushViewController(std::move(screen), true);
}

}  // namespace

void openContactList(kit::ViewController& from) { push(from, std::make_shared<ContactListVC>()); }

void openUserDetail(kit::ViewController& from, const std::string& easeName,
                    const std::optional<std::string>& groupNickName, bool fromChat) {
  auto detail = std::make_shared<UserDetailVC>();
  detail->setEaseUser(easeName);
  if (groupNickName) detail->setGroupNickName(*groupNickName);
  if (fromChat) detail->setFrom(1);
  push(from, std::move(detail));
}

void openFriendDetail(kit::ViewController& from, const std::string& easeName, int flag) {
  auto detail = std::make_shared<UserDetailVC>();
  detail->setEaseUser(easeName);
  detail->setFlag(flag);
  push(from, std::move(detail));
}

void openGroupChatDetail(kit::ViewController& from, const std::string& groupId) {
  auto detail = std::make_shared<GroupChatDetailVC>([] {});
  detail->setGroupID(groupId);
  push(from, std::move(detail));
}

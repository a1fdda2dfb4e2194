#include "feeds/UserProfileLink.h"

#include <memory>

#include "home/UserDetailVC.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"

void openUserProfile(kit::ViewController& from, const std::string& easeName) {
  auto navigation = from.navigationController();
  if (!navigation) return;
  auto detail = std::make_shared<UserDetailVC>();
  detail->setEaseUser(easeName);
  navigation->pushViewController(std::move(detail), true);
}

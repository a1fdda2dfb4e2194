#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactCell.h"
#include "chat/contacts/ContactListHeader.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "home/profile/UserDetailVC.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {
namespace {

// The message tab's address-book button, on the right of its navigation bar.
constexpr kit::Point kContactsButton = kRightButton;

// The demo parent opens a friend's profile from the address book and writes to them from it.
class ProfileWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    window_ = openWindow("parent");
    window_->moveTo(0, 0);
  }
  void TearDown() override {
    if (window_) {
      EXPECT_EQ(window_->close(), 0);
    }
    window_.reset();
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  // Clicks `point` and waits until the window changed to another screen and what it asked for arrived.
  void step(kit::Point point, const std::string& what) { e2e::step(*window_, point, kScreenChange, what); }

  // The twin has no friends to show (its list request is refused), so the row is placed from the
  // table: below the list's header and the first letter's header.
  static kit::Point firstFriendRow() {
    auto contacts = std::make_shared<ContactListVC>();
    ScreenTwin twin(PmrNaviViewController::withRootViewController(contacts));
    const auto& table = *contacts->mTableView();
    const kit::Point centre = twin.centreOfView(&table);
    const double top = centre.y - table.frame().size.height / 2;
    return {centre.x, top + ContactListHeader::height + ContactSectionHeader::height + ContactCell::rowHeight / 2};
  }
  // "发消息" stands against the bottom of the profile's page, whatever the rows above it.
  static kit::Point sendMessageButton() {
    auto profile = std::make_shared<UserDetailVC>();
    profile->setEaseUser("pmr4");
    ScreenTwin twin(PmrNaviViewController::withRootViewController(profile));
    const auto& page = *profile->mScrollView();
    const kit::Point centre = twin.centreOfView(&page);
    const double height = page.frame().size.height;
    return {centre.x, centre.y - height / 2 + height - UserDetailVC::actionButtonsFromBottom + 22};
  }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> window_;
};

TEST_F(ProfileWalkTest, AFriendsProfileFromTheAddressBookOpensTheChat) {
  const kit::Point friendRow = firstFriendRow();
  const kit::Point sendMessage = sendMessageButton();
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", "profile-login", std::nullopt));
  step(tabBarItem(kMessageTab), "the message tab opens");
  window_->screenshot("profile-1-messages");
  step(kContactsButton, "the address book opens");
  window_->screenshot("profile-2-contacts");
  step(friendRow, "the profile of the first friend (陈老师) opens");
  window_->screenshot("profile-3-friend");
  step(sendMessage, "发消息 opens the chat");
  window_->screenshot("profile-4-chat");
}

}  // namespace
}  // namespace e2e

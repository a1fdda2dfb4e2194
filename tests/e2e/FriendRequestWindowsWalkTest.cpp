#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/friends/AddUserVC.h"
#include "chat/search/PhoneSearchHeader.h"
#include "chat/search/SearchResultCell.h"
#include "chat/search/SearchResultVC.h"
#include "kit/foundation/Value.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TextField.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kParent = "13800000001";  // 乐乐妈妈
// 王老师 teaches the other class: a colleague of the parent's teacher, and nobody's friend yet.
constexpr const char* kColleague = "13800000004";
constexpr const char* kParentDevice = "friend-parent";
constexpr const char* kColleagueDevice = "friend-colleague";
// What the verification question offers: "我是" and the parent's nickname.
constexpr const char* kRemark = "我是乐乐妈妈";
// The accounts of three of the parent's friends (果果妈妈, 乐乐爸爸, 乐乐奶奶) begin so.
constexpr const char* kSomeFriendsAccounts = "1380000001";

// A search that narrows the list, a friend more in it, or a white list pushed over another,
// changes at least this share.
constexpr double kListChange = 0.02;
// The same list shown again differs only by the caret and the keyboard's edge.
constexpr double kSameList = 0.01;
constexpr double kButtonChange = 0.002;
// The verification question dims the screen; its going, and the toast, lighten it again.
constexpr double kQuestionChange = 0.05;
constexpr double kRelaySeconds = 30;

// The first request's button, below the phone search bar.
constexpr kit::Point kFirstAcceptButton(kScreenWidth - 62 + 25,
                                        kit::NavigationBar::height + kit::SearchBar::barHeight + 15 + 13);

// Where the address book's controls are.
struct ContactsPlaces {
  kit::Point searchField;
  kit::Point clearSearch;  // while the field is edited
  kit::Point addUserRow;
};

ContactsPlaces placesOfContacts() {
  const auto contacts = std::make_shared<ContactListVC>();
  ScreenTwin twin(PmrNaviViewController::withRootViewController(contacts));
  const auto field = contacts->searchBar()->textField();
  return {twin.centreOfView(field.get()), field->convertPointToView(field->clearButtonRect().center(), nullptr),
          twin.centreOfText("添加新朋友")};
}

kit::Point phoneSearchField() {
  const auto requests = std::make_shared<AddUserVC>();
  ScreenTwin twin(PmrNaviViewController::withRootViewController(requests));
  return twin.centreOfView(requests->headView()->searchBar()->textField().get());
}

// Where the colleague's "添加" is, and the question's "发送": from a twin logged in as the parent,
// whose search and question change nothing at the service.
struct RequestPlaces {
  kit::Point add;
  kit::Point send;
};

RequestPlaces placesOfRequest() {
  const auto results = std::make_shared<SearchResultVC>();
  results->getResultData(kColleague);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(results));
  if (!twin.waitFor([&] { return !results->datalist().empty(); }, kTwinLoad)) {
    throw std::runtime_error("the twin's search finds nobody");
  }
  twin.runFor(kTwinLayout);
  RequestPlaces places{twin.centreOfText(SearchResultCell::addTitle), {}};
  twin.tester().tapAt(places.add);
  if (!twin.waitForText(SearchResultVC::verifyMessage)) throw std::runtime_error("the twin's question does not show");
  twin.runFor(kTwinAnimations);
  places.send = twin.centreOfText("发送");
  return places;
}

// Whether the logged-in twin's address book, as the service answers it, holds `account`.
bool twinsFriendsHold(const std::string& account) {
  const auto contacts = std::make_shared<ContactListVC>();
  ScreenTwin twin(PmrNaviViewController::withRootViewController(contacts));
  return twin.waitFor(
      [&] {
        for (const auto& person : contacts->alldata()) {
          if (person.account() == account) return true;
        }
        return false;
      },
      kTwinLoad);
}

// Whether the logged-in twin's requests, as the service answers them, show `text`.
bool twinsRequestsShow(const std::string& text) {
  ScreenTwin twin(PmrNaviViewController::withRootViewController(std::make_shared<AddUserVC>()));
  return twin.waitFor([&] { return twin.tester().viewWithText(text) != nullptr; }, kTwinLoad);
}

// The demo parent asks the other class's teacher to be her friend, with the question's words; the
// teacher, in a window of her own, sees the request come and accepts it, and each then finds the
// other in her address book.
class FriendRequestWindowsWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
  }
  void TearDown() override {
    for (auto* window : {&parent_, &colleague_}) {
      if (*window) {
        EXPECT_EQ((*window)->close(), 0);
      }
      window->reset();
    }
    surroundings_.reset();
    AppWindowTest::TearDown();
  }

  std::filesystem::path homeOf(const std::string& device) const { return sandbox_ / device / "home"; }

  void twinsLogInAs(const std::string& device) const {
    shareLoginWithTwins(homeOf(device), sandbox_ / device / "keychain.json");
  }

  std::unique_ptr<AppWindow> openLoggedIn(const std::string& account, const std::string& device, int left) {
    auto window = openWindow(device);
    window->moveTo(left, 0);
    logInThroughTheWindow(*window, account, device + "-login", std::nullopt);
    return window;
  }

  // Types `text` into the search field and presses search.
  static void search(AppWindow& window, kit::Point field, const std::string& text) {
    window.click(field);
    window.type(text);
    tapReturn(window);
  }

  static void clearSearch(AppWindow& window, const ContactsPlaces& contacts) {
    window.click(contacts.searchField);
    window.click(contacts.clearSearch);
    tapReturn(window);
  }

  static double difference(const kit::Data& one, const kit::Data& other) {
    return WindowPixels(one).differenceFrom(WindowPixels(other), kWholeScreen);
  }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> parent_;
  std::unique_ptr<AppWindow> colleague_;
};

TEST_F(FriendRequestWindowsWalkTest, ARequestWithItsRemarkIsAcceptedInTheOtherWindow) {
  const ContactsPlaces contacts = placesOfContacts();
  const kit::Point phoneSearch = phoneSearchField();
  parent_ = openLoggedIn(kParent, kParentDevice, 0);
  ASSERT_FALSE(HasFatalFailure());
  colleague_ = openLoggedIn(kColleague, kColleagueDevice, VirtualDisplay::width - int(kScreenWidth));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(twinsLogInAs(kParentDevice));
  const RequestPlaces request = placesOfRequest();

  // The parent's address book narrows to the friends a search finds, and shows them all again
  // once the search is cleared.
  step(*parent_, tabBarItem(kMessageTab), kScreenChange, "the parent's message tab opens");
  step(*parent_, kRightButton, kScreenChange, "the parent's address book opens");
  const kit::Data allFriends = parent_->settledPng();
  parent_->screenshot("friend-windows-1-parent-contacts");
  search(*parent_, contacts.searchField, kSomeFriendsAccounts);
  EXPECT_GT(difference(parent_->settledPng(), allFriends), kListChange) << "the search narrows the list";
  parent_->screenshot("friend-windows-2-parent-search-narrows");
  clearSearch(*parent_, contacts);
  EXPECT_LT(difference(parent_->settledPng(), allFriends), kSameList) << "a cleared search shows every friend again";
  parent_->screenshot("friend-windows-3-parent-search-cleared");

  // She finds the colleague by her number and asks with the words the question offers.
  step(*parent_, contacts.addUserRow, kListChange, "添加新朋友 opens");
  search(*parent_, phoneSearch, kColleague);
  parent_->screenshot("friend-windows-4-parent-finds-colleague");
  step(*parent_, request.add, kQuestionChange, "添加 asks for the verification words");
  parent_->screenshot("friend-windows-5-parent-remark");
  step(*parent_, request.send, kQuestionChange, "发送 sends the request");
  parent_->screenshot("friend-windows-6-parent-sent");

  // The colleague's window hears of it through the relay, at once.
  EXPECT_TRUE(colleague_->waitForTitle(std::string(kWindowTitle) + " (1)", kRelaySeconds))
      << "the colleague's badge rises; the title reads " << colleague_->title();
  EXPECT_TRUE(showsTabBar(*colleague_, true)) << TabBarLook(*colleague_);
  colleague_->screenshot("friend-windows-7-colleague-badge");
  step(*colleague_, tabBarItem(kMessageTab), kScreenChange, "the colleague's message tab opens");
  step(*colleague_, kRightButton, kScreenChange, "the colleague's address book opens");
  const kit::Data noFriends = colleague_->settledPng();
  colleague_->screenshot("friend-windows-8-colleague-contacts-badge");
  step(*colleague_, contacts.addUserRow, kListChange, "the colleague's requests open");
  colleague_->screenshot("friend-windows-9-colleague-request");
  ASSERT_NO_FATAL_FAILURE(twinsLogInAs(kColleagueDevice));
  EXPECT_TRUE(twinsRequestsShow(kRemark)) << "the request carries the parent's words";
  step(*colleague_, kFirstAcceptButton, kButtonChange, "接受 turns into 已添加");
  colleague_->screenshot("friend-windows-10-colleague-accepted");
  goBack(*colleague_);
  EXPECT_GT(difference(colleague_->settledPng(), noFriends), kListChange) << "the parent shows in the address book";
  colleague_->screenshot("friend-windows-11-colleague-contacts");
  EXPECT_TRUE(twinsFriendsHold(kParent)) << "the service lists the parent among the colleague's friends";

  // Back on the message tab, her address book asks the service again and finds the colleague.
  for (int screen = 0; screen < 3; ++screen) {
    goBack(*parent_);
  }
  step(*parent_, kRightButton, kScreenChange, "the parent's address book opens again");
  search(*parent_, contacts.searchField, kColleague);
  EXPECT_GT(difference(parent_->settledPng(), allFriends), kListChange) << "the search finds the colleague";
  parent_->screenshot("friend-windows-12-parent-finds-friend");
  ASSERT_NO_FATAL_FAILURE(twinsLogInAs(kParentDevice));
  EXPECT_TRUE(twinsFriendsHold(kColleague)) << "the service lists the colleague among the parent's friends";
}

}  // namespace
}  // namespace e2e

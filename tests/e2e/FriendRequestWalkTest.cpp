#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "chat/friends/AddOtherUserVC.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Value.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/SearchBar.h"
#include "services/addressbook/ContactsFile.h"
#include "services/sms/OutboxSmsComposer.h"
#include "services/sms/SmsOutbox.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {
namespace {

// An accepted request changes its button, a small share of the window.
constexpr double kButtonChange = 0.002;
constexpr double kNavigationBottom = 64;
// The message tab's address-book button.
constexpr kit::Point kContactsButton = kRightButton;
// The requests' add-menu button, where the message tab's address-book button is.
constexpr kit::Point kAddMenuButton = kContactsButton;
// A list pushed over a list of the same look changes at least this share.
constexpr double kListChange = 0.02;
constexpr double kOutboxWait = 10;
// The address book's "添加新朋友" row, the first below its search bar.
constexpr kit::Point kAddUserRow(120, kNavigationBottom + kit::SearchBar::barHeight + 28);
// The first request's button, below the phone search bar.
constexpr kit::Point kFirstAcceptButton(kScreenWidth - 62 + 25,
                                        kNavigationBottom + kit::SearchBar::barHeight + 15 + 13);

constexpr const char* kDevice = "parent";
// The invited person of the parent's address book: invited at the last of their numbers.
constexpr const char* kInviteeFirstName = "小明";
constexpr const char* kInviteeLastName = "王";
constexpr const char* kInviteeNumber = "13900000002";
// The invitation the service offers, as the text message carries it.
constexpr const char* kInvitationText = "我在芽芽屋家园和老师、家长们交流孩子的成长，快来加入吧！ 下载地址：";
constexpr const char* kDownloadPath = "/Html5/Mobilev4/download";

kit::Point inviteFromAddressBookRow() {
  ScreenTwin twin(PmrNaviViewController::withRootViewController(std::make_shared<AddOtherUserVC>()));
  return twin.centreOfText("邀请通讯录好友");
}

// The address book's one person, first under the header of the invitation list.
kit::Point firstInviteeRow() {
  constexpr double inviteHeaderHeight = 156;
  constexpr double rowHeight = 48;
  return {kScreenWidth / 2,
          kit::NavigationBar::height + inviteHeaderHeight + ContactSectionHeader::height + rowHeight / 2};
}

kit::Point composerSendButton(const std::filesystem::path& scratch) {
  services::OutboxSmsComposer composer(scratch / services::SmsOutbox::fileName);
  ScreenTwin twin(composer.makeComposer({"", {kInviteeNumber}}, {}));
  return twin.centreOfText("发送");
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the outbox holds the invitation, sent to the invitee's last number.
bool outboxHoldsInvitation(const std::filesystem::path& outbox) {
  const auto contents = kit::readFile(outbox);
  if (!contents) return false;
  std::istringstream lines(kit::stringFromData(*contents));
  for (std::string line; std::getline(lines, line);) {
    const kit::Value sent = kit::Value::parse(line, nullptr, false);
    if (!sent.is_object() || sent.value("recipients", kit::Value::array()) != kit::Value::array({kInviteeNumber})) {
      continue;
    }
    const std::string body = sent.value("body", std::string());
    if (body.rfind(kInvitationText, 0) == 0 && endsWith(body, kDownloadPath)) return true;
  }
  return false;
}

// The demo parent opens her friend requests from the address book, accepts the newest, and
// invites a person of her phone's address book by text message.
class FriendRequestWalkTest : public AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    surroundings_ = std::make_unique<TwinSurroundings>(school_->configPath(), sandbox_ / "twin.sqlite");
    writeAddressBook();
    window_ = openWindow(kDevice);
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

  std::filesystem::path home() const { return sandbox_ / kDevice / "home"; }

  void writeAddressBook() const {
    std::filesystem::create_directories(home());
    kit::Value invitee = kit::Value::object();
    invitee["first_name"] = kInviteeFirstName;
    invitee["last_name"] = kInviteeLastName;
    invitee["phones"] = kit::Value::array({"13900000001", kInviteeNumber});
    const kit::Value people = kit::Value::array({invitee});
    ASSERT_TRUE(kit::writeFileAtomically(home() / services::ContactsFile::fileName, people.dump()).ok());
  }

  void step(kit::Point point, double share, const std::string& what) { e2e::step(*window_, point, share, what); }

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> window_;
};

TEST_F(FriendRequestWalkTest, TheDemoParentAcceptsARequestAndInvitesAContactByText) {
  const kit::Point inviteRow = inviteFromAddressBookRow();
  const kit::Point sendText = composerSendButton(sandbox_);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, "13800000001", "friend-walk-login", std::nullopt));
  step(tabBarItem(kMessageTab), kScreenChange, "the message tab opens");
  step(kContactsButton, kScreenChange, "the address book opens");
  window_->screenshot("friend-walk-1-contacts");
  step(kAddUserRow, kScreenChange, "the requests open");
  window_->screenshot("friend-walk-2-requests");
  step(kFirstAcceptButton, kButtonChange, "接受 turns into 已添加");
  window_->screenshot("friend-walk-3-accepted");
  step(kBackButton, kScreenChange, "back to the address book");
  window_->screenshot("friend-walk-4-contacts-after");

  // The parent invites the person of her address book by text message.
  step(kAddUserRow, kScreenChange, "the requests open again");
  step(kAddMenuButton, kListChange, "the add menu opens");
  step(inviteRow, kListChange, "the address book's people show");
  window_->screenshot("friend-walk-5-address-book");
  step(firstInviteeRow(), kScreenChange, "the text message opens");
  window_->screenshot("friend-walk-6-text-message");
  step(sendText, kScreenChange, "the text message is sent");
  window_->screenshot("friend-walk-7-sent");
  const std::filesystem::path outbox = home() / services::SmsOutbox::fileName;
  EXPECT_TRUE(eventually([&] { return outboxHoldsInvitation(outbox); }, kOutboxWait))
      << "the outbox holds the invitation to " << kInviteeNumber;
}

}  // namespace
}  // namespace e2e

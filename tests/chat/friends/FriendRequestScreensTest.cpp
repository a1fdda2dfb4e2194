/*
 * Tests the friend screens: the request list AddUserVC, the add menu AddOtherUserVC, the search
 * results SearchResultVC and the address book invitation InvitContactVC. SetUp signs in as "pmr5"
 * and scripts the request list and the share invitation. The builders person, request and found
 * make the rows the server returns. open sets a screen as the root of a PmrNaviViewController and
 * settles; openRequests and openResults also wait for the server's replies. Replies scripted for
 * one path are answered in the order given, which lets a test fail one call and pass the next. The
 * address book and SMS composer are file-backed services put into the app context.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/PmrNaviViewController.h"
#include "chat/contacts/FriendModel.h"
#include "chat/friends/AddOtherUserVC.h"
#include "chat/friends/AddUserVC.h"
#include "chat/friends/FriendRequestCell.h"
#include "chat/friends/InvitContactVC.h"
#include "chat/search/PhoneSearchHeader.h"
#include "chat/search/SearchResultCell.h"
#include "chat/search/SearchResultVC.h"
#include "core/context/AppContext.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "services/addressbook/FileAddressBook.h"
#include "services/sms/OutboxSmsComposer.h"
#include "tests/support/ScreenTest.h"

namespace {

// Account and messaging names are derived from the id. Id "13" gives account "13800000013" and
// name "pmr13", which the tests look for in request forms.
kit::Value person(const std::string& id, const std::string& nickname) {
  return {{"id", id},
          {"nickname", nickname},
          {"account", "138000000" + id},
          {"easemob_username", "pmr" + id},
          {"sex", "1"},
          {"type", "0"},
          {"headerpic", ""}};
}

// The flag sets the state of a request row. With SetUp's rows, "0" expects an accept button, "1"
// an added label and "2" a waiting label.
kit::Value request(const std::string& id, const std::string& nickname, const std::string& remark,
                   const std::string& flag) {
  auto row = person(id, nickname);
  row["remark"] = remark;
  row["flag"] = flag;
  return row;
}

// The status sets the search row. In the tests "1" gets no add button, "2" is sent at once without
// words, and "0" asks for words in an alert.
kit::Value found(const std::string& id, const std::string& nickname, const std::string& status) {
  auto row = person(id, nickname);
  row["status"] = status;
  return row;
}

// With no data argument the reply carries an empty object, which is enough for answers whose data
// is not read.
kit::Value ok(kit::Value data = kit::Value::object()) { return {{"state", 200}, {"msg", "成功"}, {"data", data}}; }

class FriendRequestScreensTest : public test_support::ScreenTest {
 protected:
  FriendRequestScreensTest() : ScreenTest("friend-requests-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore({{"id", "5"}, {"token", "T-5"}, {"easemob_username", "pmr5"}, {"nickname", "乐乐妈妈"}});
    school->script("/EaseMob/Friend/reqlist",
                   ok({request("6", "朵朵爸爸", "我是朵朵爸爸", "0"), request("11", "糖糖爸爸", "", "0"),
                       request("10", "果果妈妈", "我是果果妈妈", "1"), request("12", "多多妈妈", "", "2")}));
    school->script("/share/invit",
                   ok({{"title", "芽芽屋家园"}, {"content", "快来加入吧"}, {"url", "http://127.0.0.1/d"}}));
  }
  // Only the navigation controller is dropped; it holds the screens opened through it.
  void tearDownScreens() override { navigation.reset(); }

  template <class Screen>
  std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
    navigation = PmrNaviViewController::withRootViewController(screen);
    tester->window().setRootContent(navigation);
    tester->settle();
    return screen;
  }

  std::shared_ptr<AddUserVC> openRequests() {
    auto screen = open(std::make_shared<AddUserVC>());
    EXPECT_TRUE(waitForReplies());
    tester->settle();
    return screen;
  }

  std::shared_ptr<SearchResultVC> openResults(const std::string& text) {
    auto results = std::make_shared<SearchResultVC>();
    // The search starts before the screen is shown, and the reply is waited for after opening.
    results->getResultData(text);
    open(results);
    EXPECT_TRUE(waitForReplies());
    tester->settle();
    return results;
  }

  template <class Cell>
  std::shared_ptr<Cell> cellAt(kit::TableView& table, int row) {
    return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  // The field is tapped, typed into and returned, as a user would do, so the screen's own search
  // handler runs.
  void search(kit::SearchBar& bar, const std::string& text) {
    ASSERT_TRUE(tester->tap(*bar.textField()));
    tester->type(text);
    tester->pressReturn();
    tester->settle();
  }

  std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(FriendRequestScreensTest, RequestRowsShowTheirWordsAndTheButtonOfTheirState) {
  auto screen = openRequests();
  ASSERT_EQ(screen->datalist().size(), 4u);
  // The request list is asked for with the signed-in messaging name as owner.
  EXPECT_EQ(school->requests("/EaseMob/Friend/reqlist").front().query, "owner=pmr5");
  const struct {
    const char* remark;
    const char* button;
    bool touchable;
  } rows[] = {
      {"我是朵朵爸爸", "接受", true},
      {FriendRequestCell::defaultRemark, "接受", true},
      {"我是果果妈妈", "已添加", false},
      {FriendRequestCell::defaultRemark, "等待验证", false},
  };
  for (int row = 0; row < 4; ++row) {
    const auto cell = cellAt<FriendRequestCell>(*screen->mTableView(), row);
    ASSERT_TRUE(cell) << row;
    EXPECT_EQ(cell->remarkLabel()->text(), rows[row].remark) << row;
    EXPECT_EQ(cell->stateButton()->currentTitle(), rows[row].button) << row;
    EXPECT_EQ(cell->stateButton()->isUserInteractionEnabled(), rows[row].touchable) << row;
    // Each button's tag is its row, which ties a tap to its request.
    EXPECT_EQ(cell->stateButton()->tag(), row);
  }
  EXPECT_FALSE(tester->writeScreenshotNamed("friend-requests").empty());
}

TEST_F(FriendRequestScreensTest, AcceptingStoresTheFriendAndAFailureKeepsTheOffer) {
  // The fake answers in turn: a refusal, then the acceptance.
  school->script("/EaseMob/Friend/accept", kit::Value{{"state", 400}, {"msg", "没有找到该好友请求"}});
  school->script("/EaseMob/Friend/accept", ok());
  auto screen = openRequests();
  auto button = cellAt<FriendRequestCell>(*screen->mTableView(), 0)->stateButton();
  ASSERT_TRUE(tester->tap(*button));
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(toastText(), "没有找到该好友请求");
  // The refusal's msg is shown as a toast, and the offer, title and empty friend list all stay.
  EXPECT_EQ(button->currentTitle(), "接受");
  EXPECT_TRUE(FriendModel::findFriendList().empty());
  dismissToast();

  const auto listsBefore = requestCount("/EaseMob/Friend/reqlist");
  // The button is fetched again from the cell before the second tap.
  button = cellAt<FriendRequestCell>(*screen->mTableView(), 0)->stateButton();
  ASSERT_TRUE(tester->tap(*button));
  ASSERT_TRUE(waitForReplies());
  const auto accepted = school->requests("/EaseMob/Friend/accept").back();
  EXPECT_EQ(accepted.form.at("friend"), "pmr6");
  EXPECT_EQ(accepted.form.at("owner"), "pmr5");
  EXPECT_EQ(button->currentTitle(), "已添加");
  EXPECT_FALSE(button->isUserInteractionEnabled());
  const auto friends = FriendModel::findFriendList();
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].easemob_username(), "pmr6");
  EXPECT_EQ(requestCount("/EaseMob/Friend/reqlist"), listsBefore + 1);  // the list is read again
}

// A blank text is asked for again from the requests and the add menu, and empties the results.
TEST_F(FriendRequestScreensTest, ABlankSearchOpensNothingAndEmptiesTheResults) {
  auto requests = openRequests();
  // Text of spaces only counts as blank: a toast asks for a phone number and nothing is pushed.
  search(*requests->headView()->searchBar(), "   ");
  EXPECT_EQ(toastText(), "请输入搜索手机号");
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  dismissToast();

  auto menu = open(std::make_shared<AddOtherUserVC>());
  ASSERT_TRUE(waitForReplies());
  // The add menu loads the share invitation from "/share/invit" when it opens.
  EXPECT_EQ(menu->shareDic().value("title", ""), "芽芽屋家园");
  EXPECT_FALSE(tester->writeScreenshotNamed("friend-add-menu").empty());
  search(*menu->headView()->searchBar(), " ");
  EXPECT_EQ(toastText(), "请输入搜索手机号");
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  dismissToast();

  school->script("/EaseMob/Friend/search", ok({found("13", "圆圆妈妈", "0")}));
  auto results = openResults("13800000013");
  ASSERT_EQ(results->datalist().size(), 1u);
  const auto searches = requestCount("/EaseMob/Friend/search");
  results->headView()->searchBar()->setText("  ");
  // A blank search on the results screen empties the list without sending a new search.
  results->searchBarSearchButtonClicked(*results->headView()->searchBar());
  EXPECT_TRUE(results->datalist().empty());
  EXPECT_EQ(requestCount("/EaseMob/Friend/search"), searches);
}

TEST_F(FriendRequestScreensTest, TheSearchTextIsEscapedSoItCannotChangeTheQuery) {
  school->script("/EaseMob/Friend/search", kit::Value{{"state", 404}, {"msg", "没有找到该用户"}});
  auto requests = openRequests();
  search(*requests->headView()->searchBar(), "138 0&owner=pmr2");
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  auto results = std::dynamic_pointer_cast<SearchResultVC>(navigation->topViewController());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->keyStr(), "138 0&owner=pmr2");
  // The text is percent-escaped before it joins the query. Space becomes %20, & becomes %26 and =
  // becomes %3D, so the injected owner stays inside p and owner remains pmr5.
  EXPECT_EQ(school->requests("/EaseMob/Friend/search").back().query, "p=138%200%26owner%3Dpmr2&owner=pmr5");
  EXPECT_TRUE(results->datalist().empty());
  const auto message = std::dynamic_pointer_cast<kit::Label>(results->mTableView()->viewWithTag(50));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(), "没有找到该用户");
}

TEST_F(FriendRequestScreensTest, AddingAsksForWordsOnlyWhereTheOtherMustConsent) {
  school->script("/EaseMob/Friend/search",
                 ok({found("2", "李老师", "1"), found("6", "朵朵爸爸", "2"), found("13", "圆圆妈妈", "0")}));
  // Two answers are queued: the first, not 200, carries the already-friends msg for the tap on row
  // 1, and the second is the success for the stranger.
  school->script("/EaseMob/Friend/request", kit::Value{{"state", 1202}, {"msg", "你们已经是好友了"}});
  school->script("/EaseMob/Friend/request", ok());
  auto results = openResults("13800000013");
  auto& table = *results->mTableView();
  // A status of "1" shows the added label instead of an add button.
  EXPECT_FALSE(cellAt<SearchResultCell>(table, 0)->addButton());
  EXPECT_TRUE(tester->viewWithText("已添加"));
  EXPECT_FALSE(tester->writeScreenshotNamed("friend-search").empty());

  // Asked first: sent at once with no words; the reply says they are friends now.
  auto askedFirst = cellAt<SearchResultCell>(table, 1)->addButton();
  ASSERT_TRUE(tester->tap(*askedFirst));
  ASSERT_TRUE(waitForReplies());
  EXPECT_FALSE(alert());
  EXPECT_EQ(school->requests("/EaseMob/Friend/request").back().form.at("remark"), "");
  EXPECT_EQ(askedFirst->currentTitle(), "已添加");
  EXPECT_FALSE(askedFirst->isUserInteractionEnabled());

  // A stranger: the alert offers the user's own name; "发送" sends the words.
  ASSERT_TRUE(tester->tap(*cellAt<SearchResultCell>(table, 2)->addButton()));
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), SearchResultVC::verifyMessage);
  // The alert's text field is filled in advance with a fixed prefix followed by the signed-in
  // user's nickname.
  EXPECT_EQ(alert()->textFieldAtIndex(0)->text(), "我是乐乐妈妈");
  ASSERT_TRUE(tester->tapText("发送"));
  ASSERT_TRUE(waitForReplies());
  const auto sent = school->requests("/EaseMob/Friend/request").back();
  EXPECT_EQ(sent.form.at("remark"), "我是乐乐妈妈");
  EXPECT_EQ(sent.form.at("friend"), "pmr13");
  EXPECT_EQ(toastText(), "发送成功，等待对方验证");
  // The button keeps its title after sending, because the other side must still consent.
  EXPECT_EQ(cellAt<SearchResultCell>(table, 2)->addButton()->currentTitle(), "添加");
}

TEST_F(FriendRequestScreensTest, TheAddressBookIsReadAfterTheAnswerAndARowOpensTheInvitation) {
  const auto home = testHome().home();
  {
    // The stream is closed at the end of the block, so the file is complete before FileAddressBook
    // reads it.
    std::ofstream contacts(home / "Contacts.json");
    contacts << R"([{"first_name": "小明", "last_name": "王", "phones": ["13900000001", "13900000002"]},
                    {"first_name": "Amy", "last_name": "", "phones": []}])";
  }
  auto book = std::make_shared<services::FileAddressBook>(home / "Contacts.json");
  // The permission is not decided yet and the answer is yes, so the screen asks first and reads
  // the contacts only after the grant.
  book->setAuthorizationStatus(services::AddressBookAuthorization::notDetermined);
  book->setAnswerWhenAsked(true);
  auto composer = std::make_shared<services::OutboxSmsComposer>(home / "sms-outbox.jsonl");
  fakeContext->context().addressBook = book;
  fakeContext->context().smsComposer = composer;

  auto contacts = std::make_shared<InvitContactVC>();
  contacts->setSharedic({{"content", "快来加入吧"}, {"url", "http://127.0.0.1/download"}});
  open(contacts);
  ASSERT_TRUE(waitFor([&] { return !contacts->datalist().empty(); }));
  // Contacts are grouped under index letters: Amy under A and 王小明 under W.
  EXPECT_EQ(contacts->indexArray(), (std::vector<std::string>{"A", "W"}));
  // itemOf puts the last name before the first and takes the last phone number in the list.
  EXPECT_EQ(InvitContactVC::itemOf({"小明", "王", {"13900000001", "13900000002"}}),
            (kit::Value{{"name", "王小明"}, {"tel", "13900000002"}}));

  // Section 1 is the W section, so row 0 is 王小明, and selecting it presents the invitation.
  contacts->didSelectRowAtIndexPath(*contacts->mTableView(), kit::IndexPath::forRow(0, 1));
  tester->settle();
  ASSERT_TRUE(contacts->presentedViewController());
  // The invitation text is the shared content followed by the download address.
  EXPECT_TRUE(tester->viewWithText("快来加入吧 下载地址：http://127.0.0.1/download"));

  composer->setCanSendText(false);
  // The composer is set again after it is told it cannot send text. shareSMS must then show
  // noSmsMessage instead of composing.
  fakeContext->context().smsComposer = composer;
  contacts->shareSMS({}, "13900000002");
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), InvitContactVC::noSmsMessage);
}

TEST_F(FriendRequestScreensTest, ARefusedAddressBookShowsWhereToAllowIt) {
  auto book = std::make_shared<services::FileAddressBook>(testHome().home() / "Contacts.json");
  book->setAuthorizationStatus(services::AddressBookAuthorization::notDetermined);
  // A refused request must end with deniedMessage shown in an alert and no contacts loaded.
  book->setAnswerWhenAsked(false);
  fakeContext->context().addressBook = book;
  auto contacts = open(std::make_shared<InvitContactVC>());
  ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
  EXPECT_EQ(alert()->message(), InvitContactVC::deniedMessage);
  EXPECT_TRUE(contacts->datalist().empty());
}

}  // namespace

/*
 * Exercises the home tab: a header with the child's name, age and class, a grid of items in bundle
 * or stored order, red dots counted from stored push messages, the advert cache, the
 * pull-to-change header photo and the taps that open other screens. SetUp opens the store, signs
 * in a parent whose child was born four years ago today and scripts an advert reply, so the first
 * open's advert request is answered. open makes the home screen the root of a navigation stack and
 * waits for its replies. tearDownScreens also cleans the store, so a test can tear down, reopen
 * the store and open again to act as a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "core/records/PushModel.h"
#include "home/notices/NoticeListVC.h"
#include "home/profile/KidInfoVC.h"
#include "home/profile/UserInfoVC.h"
#include "home/records/MailboxListVC.h"
#include "home/tab/DragCollectionView.h"
#include "home/tab/HomeCell.h"
#include "home/tab/HomeHeader.h"
#include "home/tab/HomeItems.h"
#include "home/tab/HomeViewController.h"
#include "home/tab/KindergartenVC.h"
#include "kit/data/Store.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/PropertyList.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "services/messaging/Message.h"
#include "tests/support/ScreenTest.h"

namespace {

// Item titles in the order the bundled list gives them.
const std::vector<std::string> kBundleTitles = {"安全接送", "监控直播", "园区圈子", "课程安排", "营养餐谱",
                                                "园区通知", "园长信箱", "定时提醒", "儿童乐园"};

// Titles in item order; an item without a title gives "".
std::vector<std::string> titlesOf(const kit::Value& items) {
  std::vector<std::string> titles;
  for (const auto& item : items) titles.push_back(item.value("title", ""));
  return titles;
}

// Advert lists as the server returns them; the same value is later compared with what is cached in
// "mAdvertData".
const kit::Value kAdverts = {{"sign", {{{"pic", "/banner/sign.png"}, {"link_type", "7"}, {"link_param", ""}}}},
                             {"grow", kit::Value::array()}};

class HomeViewControllerTest : public test_support::ScreenTest {
 protected:
  HomeViewControllerTest() : ScreenTest("home-tab-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(openStore());
    logIn("小明妈妈", "李芳");
    school->script("/advert/lists", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", kAdverts}});
  }
  void tearDownScreens() override {
    navigation.reset();
    home.reset();
    kit::Store::cleanUp();
  }

  // Signs in with a full profile; realname is the field a test blanks to make the profile
  // incomplete.
  void logIn(const std::string& nickname, const std::string& realname) {
    signIn({{"id", "5"},
            {"token", "T-5"},
            {"nickname", nickname},
            {"realname", realname},
            {"kindergarten_id", "1"},
            {"kindergarten_name", "阳光幼儿园"},
            {"class_name", "小一班"},
            {"kid_name", "王小明"},
            {"kid_sex", "1"},
            {"kid_birthday", yearsAgoToday(4)}});
  }

  // Shifts now by dayShift days, then lowers the four-digit year by years: for a shifted year Y
  // and years 3 the result has the same month and day in Y-3, and a negative years gives a future
  // year.
  static std::string yearsAgoToday(int years, int dayShift = 0) {
    const std::string today = kit::DateFormatter("yyyy-MM-dd").stringFromDate(kit::RunLoop::main().now());
    const kit::Date shifted = kit::RunLoop::main().now() + dayShift * 86400.0;
    std::string day = kit::DateFormatter("yyyy-MM-dd").stringFromDate(shifted);
    day.replace(0, 4, std::to_string(std::stoi(day.substr(0, 4)) - years));
    return day;
  }

  void open() {
    home = std::make_shared<HomeViewController>();
    navigation = kit::NavigationController::withRootViewController(home);
    tester->window().setRootContent(navigation);
    tester->settle();
    // The advert request is answered before the screen settles again.
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  // Saves a text push from "admin" whose content carries code, the value the red dots are counted
  // by.
  static void storeMessage(const std::string& id, long code) {
    services::Message message;
    message.messageId = id;
    message.from = "admin";
    message.content = services::MessageContent::makeText("", {{"code", code}});
    PushModel::savePushMessage(message);
  }

  std::shared_ptr<HomeCell> cellTitled(const std::string& title) {
    for (const auto& cell : home->collectionView()->visibleCells()) {
      auto homeCell = std::dynamic_pointer_cast<HomeCell>(cell);
      if (homeCell && homeCell->titleLabel()->text() == title) return homeCell;
    }
    return nullptr;
  }
  // Settles first so a recount has reached the cells; a dot shows only at full alpha.
  bool dotShows(const std::string& title) {
    tester->settle();
    auto cell = cellTitled(title);
    return cell && cell->badgeLabel()->alpha() == 1;
  }
  // Converts the view's centre to window coordinates, where taps and drags are given.
  kit::Point centreOf(const kit::View& view) { return view.convertPointToView(view.bounds().center(), nullptr); }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<HomeViewController> home;
};

TEST_F(HomeViewControllerTest, TheHeaderShowsTheChildWithAgeAndTheClassAndTheGridTheBundleOrder) {
  open();
  // Two spaces separate the name from the age in whole years.
  EXPECT_EQ(home->header()->nameLabel()->text(), "王小明  4岁");
  EXPECT_EQ(home->header()->infoLabel()->text(), "阳光幼儿园 - 小一班");
  EXPECT_EQ(titlesOf(home->items()), kBundleTitles);
  EXPECT_EQ(home->collectionView()->frame().size.width, 375);
  // A 375-point grid with 125-point items holds three items per row.
  EXPECT_EQ(home->collectionView()->frameForItemAtIndexPath({0, 0}).size, (kit::Size{125, 125}));
  for (const auto& cell : home->collectionView()->visibleCells()) {
    auto homeCell = std::dynamic_pointer_cast<HomeCell>(cell);
    ASSERT_TRUE(homeCell);
    EXPECT_EQ(homeCell->titleLabel()->frame(), (kit::Rect{0, 75, 125, 25}));
    EXPECT_EQ(homeCell->badgeLabel()->frame(), (kit::Rect{100, 23, 6, 6}));
  }
  EXPECT_FALSE(std::filesystem::exists(HomeItems::storedFile()));  // nothing stored before a move
}

TEST_F(HomeViewControllerTest, AgeCountsWholeYearsUpToToday) {
  tester->settle();
  struct Case {
    std::string birthday;
    long age;
  };
  // Born three years ago today is 3, one day later is not yet 3, 200 days ago is 0, empty or
  // unparsable text is 0, and a birthday a year ahead gives -1 rather than being rejected.
  const std::vector<Case> cases = {
      {yearsAgoToday(3), 3}, {yearsAgoToday(3, 1), 2}, {yearsAgoToday(0, -200), 0}, {"", 0},
      {"不是日期", 0},       {yearsAgoToday(-1), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(HomeViewController::ageWithDateOfBirth(c.birthday), c.age) << c.birthday;
}

TEST_F(HomeViewControllerTest, AnIncompleteProfileIsAskedForAndTheHeaderStaysEmpty) {
  // A realname of a single space counts as missing.
  logIn("小明妈妈", " ");
  open();
  // The alert comes up once the transition has run.
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "请先完善用户信息");
  EXPECT_EQ(home->header()->nameLabel()->text(), "");
  EXPECT_TRUE(std::dynamic_pointer_cast<UserInfoVC>(navigation->topViewController()));  // the editor to complete it
}

TEST_F(HomeViewControllerTest, AHeldItemDraggedOntoAnotherChangesTheStoredOrder) {
  open();
  auto first = cellTitled("安全接送");
  auto third = cellTitled("园区圈子");
  ASSERT_TRUE(first && third);
  // Holding the first item and dropping it on the third moves it to index 2.
  tester->pressHoldAndDrag(centreOf(*first), centreOf(*third));
  tester->runFor(DragCollectionView::dropDuration + 0.1);

  std::vector<std::string> moved = kBundleTitles;
  // The rotation turns the first three titles A, B, C into B, C, A and leaves the rest unchanged.
  std::rotate(moved.begin(), moved.begin() + 1, moved.begin() + 3);
  EXPECT_EQ(titlesOf(home->items()), moved);
  // The move writes the new order to storage.
  ASSERT_TRUE(HomeItems::stored());
  EXPECT_EQ(titlesOf(*HomeItems::stored()), moved);

  // A new home tab (a restart) shows the stored order.
  tearDownScreens();
  ASSERT_TRUE(openStore());
  open();
  EXPECT_EQ(titlesOf(home->items()), moved);
}

TEST_F(HomeViewControllerTest, ADamagedOrderFileFallsBackToTheBundleOrderAndIsRewritten) {
  kit::Value eight = HomeItems::bundled();
  // Drops the last bundled item, so the second damaged text is a well-formed list of eight instead
  // of nine.
  eight.erase(eight.size() - 1);
  // The first text breaks off mid-plist; the second parses but is one item short.
  const std::vector<std::string> damaged = {"<plist><array><dict>", kit::serializePropertyList(eight).value()};
  for (const auto& text : damaged) {
    // Overwrites the stored order with the damaged text before the home tab reads it.
    std::ofstream(HomeItems::storedFile(), std::ios::trunc) << text;
    open();
    EXPECT_EQ(titlesOf(home->items()), kBundleTitles);
    ASSERT_TRUE(HomeItems::stored());
    // The fallback order is written back to storage.
    EXPECT_EQ(titlesOf(*HomeItems::stored()), kBundleTitles);
    // Tearing down and reopening the store gives each damaged text a fresh home tab.
    tearDownScreens();
    ASSERT_TRUE(openStore());
  }
}

TEST_F(HomeViewControllerTest, RedDotsCountTheItemsCodesAndRecountWhenMessagesChange) {
  // Code 206 belongs to the circle and 212 to notices; 999 belongs to no item and lights no dot.
  storeMessage("m1", 206);
  storeMessage("m2", 212);
  storeMessage("m3", 999);
  open();
  EXPECT_TRUE(dotShows("园区圈子"));  // counts 205 and 206
  const auto dot = cellTitled("园区通知")->badgeLabel();
  // The dot is drawn red in the rendered frame, not only set visible.
  EXPECT_EQ(tester->host().drawFrame().colorAt(centreOf(*dot)), kit::Color::redColor());
  EXPECT_TRUE(dotShows("园区通知"));
  EXPECT_FALSE(dotShows("课程安排"));
  EXPECT_FALSE(dotShows("儿童乐园"));

  storeMessage("m4", 203);
  // The notification makes the home tab recount, lighting the dot for the newly stored 203.
  kit::NotificationCenter::defaultCenter().post("NotiPushRed");
  EXPECT_TRUE(dotShows("课程安排"));
  // Removing code 206 clears the circle's dot; no 205 is stored to keep it lit.
  PushModel::deletePushByCode(206);
  EXPECT_FALSE(dotShows("园区圈子"));
}

TEST_F(HomeViewControllerTest, OpeningAnItemClearsOnlyItsOwnDot) {
  storeMessage("m1", 212);
  storeMessage("m2", 208);
  // Empty lists answer the two screens this test opens, so each one's first request has a reply.
  school->script("/notice/lists", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", kit::Value::array()}});
  school->script("/mailbox/lists", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", kit::Value::array()}});
  open();

  ASSERT_TRUE(tester->tap(*cellTitled("园区通知")));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<NoticeListVC>(navigation->topViewController()));
  // Opening notices deletes the code-212 messages and leaves code 208 for the mailbox.
  EXPECT_EQ(PushModel::countByCode(212), 0u);
  EXPECT_EQ(PushModel::countByCode(208), 1u);
  ASSERT_TRUE(waitForReplies());
  navigation->popViewController(true);
  advance(kit::ViewController::transitionDuration);
  // Back on the home tab the notices dot is off and the mailbox dot, from 208, is still on.
  EXPECT_FALSE(dotShows("园区通知"));
  EXPECT_TRUE(dotShows("园长信箱"));

  ASSERT_TRUE(tester->tap(*cellTitled("园长信箱")));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<MailboxListVC>(navigation->topViewController()));
  // Opening the mailbox clears its 208 in turn.
  EXPECT_EQ(PushModel::countByCode(208), 0u);
  ASSERT_TRUE(waitForReplies());
}

TEST_F(HomeViewControllerTest, TheItemsWithoutAScreenOpenNothingAndClearNothing) {
  const std::vector<std::string> screenless = {"宝贝测评", "成长档案"};
  kit::Value items = HomeItems::bundled();
  ASSERT_EQ(items.size(), HomeItems::count);
  // Renaming the first two items gives them titles no screen is tied to, and the stored list keeps
  // its full count, which the damaged-file test shows is required.
  for (std::size_t i = 0; i < screenless.size(); ++i) items[i]["title"] = screenless[i];
  ASSERT_TRUE(HomeItems::store(items));
  storeMessage("m1", 201);
  // Codes 201 and 212 are stored so the test can check that tapping these items removes neither.
  storeMessage("m2", 212);
  open();

  for (const auto& title : screenless) {
    SCOPED_TRACE(title);
    const auto cell = cellTitled(title);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tester->tap(*cell));
    advance(kit::ViewController::transitionDuration);
    // Only the home tab stays on the stack, and neither controller presents anything.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->presentedViewController() || home->presentedViewController());
  }
  EXPECT_EQ(PushModel::countByCode(201), 1u);
  EXPECT_EQ(PushModel::countByCode(212), 1u);
}

TEST_F(HomeViewControllerTest, TheAdvertListsAreStoredAndAFailureKeepsThePreviousOnes) {
  // The reply scripted in SetUp answers the first open and this failure answers the second, as
  // replies go out in the order scripted.
  school->script("/advert/lists", kit::Value{{"state", 500}, {"msg", "服务器忙"}});
  open();
  // The successful advert data is cached in "mAdvertData" as received.
  EXPECT_EQ(kit::Value::parse(FuncPublic::readFile("mAdvertData").value_or("")), kAdverts);

  tearDownScreens();
  ASSERT_TRUE(openStore());
  open();
  // The failed reply's msg shows as the toast, and the adverts cached by the first open remain.
  EXPECT_EQ(toastText(), "服务器忙");
  EXPECT_EQ(kit::Value::parse(FuncPublic::readFile("mAdvertData").value_or("")), kAdverts);
}

TEST_F(HomeViewControllerTest, PullingFurtherThanFortyPointsChangesThePhotoAndItsAccent) {
  open();
  // Exactly 40 points is not further than forty, so the photo stays at count 1.
  home->collectionView()->setContentOffset({0, -40});
  kit::Point target;
  home->scrollViewWillEndDragging(*home->collectionView(), {}, target);
  advance(HomeViewController::photoChangeDuration);
  EXPECT_EQ(home->count(), 1);

  // headerPhotoCount changes at 41 points bring the count round to where it started.
  for (int change = 0; change < HomeViewController::headerPhotoCount; ++change) {
    home->collectionView()->setContentOffset({0, -41});
    home->scrollViewWillEndDragging(*home->collectionView(), {}, target);
    advance(HomeViewController::photoChangeDuration);
  }
  EXPECT_EQ(home->count(), 1);  // after the seventh, the first again
  // The shadow line's colour follows the current photo's accent.
  EXPECT_EQ(home->shadowLine()->backgroundColor(), HomeViewController::lineColor(1));
  home->collectionView()->setContentOffset({0, -41});
  home->scrollViewWillEndDragging(*home->collectionView(), {}, target);
  advance(HomeViewController::photoChangeDuration);
  // One more change steps to the second photo, whose accent the header line takes.
  EXPECT_EQ(home->count(), 2);
  EXPECT_EQ(home->header()->line()->backgroundColor(), kit::Color::rgb(233, 99, 70));
}

TEST_F(HomeViewControllerTest, TheKindergartenLineOpensTheIntroductionPage) {
  // The reply points the page at a file on the fake server's own base address.
  school->script(
      "/Kindergarten",
      kit::Value{
          {"state", 200}, {"msg", "成功"}, {"data", {{"name", "阳光幼儿园"}, {"url", school->baseUrl() + "/k.html"}}}});
  open();
  ASSERT_TRUE(tester->tap(*home->header()->infoLabel()));
  advance(kit::ViewController::transitionDuration);
  auto page = std::dynamic_pointer_cast<KindergartenVC>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "幼儿园简介");
  ASSERT_TRUE(waitForReplies());
  ASSERT_EQ(requestCount("/Kindergarten"), 1u);
  // The request carries the kindergarten id from the signed-in profile.
  EXPECT_EQ(school->requests("/Kindergarten")[0].form.at("kindergarten_id"), "1");
  ASSERT_TRUE(page->mdic());
  // The page keeps the reply's data, here its name.
  EXPECT_EQ(page->mdic()->name, "阳光幼儿园");
}

TEST_F(HomeViewControllerTest, TheAvatarOpensTheChildProfileEditor) {
  // The kidinfo reply is scripted so the editor's request finds an answer.
  school->script("/User/kidinfo", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", {{"kid_name", "王小明"}}}});
  open();
  ASSERT_TRUE(tester->tap(*home->header()->iconView()));
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(std::dynamic_pointer_cast<KidInfoVC>(navigation->topViewController()));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "account/MoreViewController.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupFeed.h"
#include "feeds/circle/GroupHomeVC.h"
#include "home/profile/KidInfoVC.h"
#include "home/profile/UserDetailVC.h"
#include "home/profile/UserInfoForm.h"
#include "home/profile/UserInfoVC.h"
#include "home/tab/HomeHeader.h"
#include "home/tab/HomeViewController.h"
#include "kit/foundation/Calendar.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Date.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Value.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/PickerView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/HomeFlowWalk.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinLogin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"
#include "tests/e2e/WalkTest.h"
#include "tests/e2e/WindowPixels.h"
#include "widgets/DatePickerView.h"

namespace e2e {
namespace {

// HomeFlowWalk's device, whose home holds the demo camera roll.
constexpr const char* kDevice = "parent";
// Pictures come from the service a little after their screen.
constexpr double kPictureSeconds = 6;
// An avatar or a line of text changed in a band of the window changes at least this share of it.
constexpr double kTextChange = 0.01;
// One figure changed in a line ("6岁" to "2岁") changes at least this share of the line.
constexpr double kDigitChange = 0.004;
// A picker wheel turned by a row or two changes at least this share of the window.
constexpr double kWheelChange = 0.002;

// Typed after the nickname the field holds.
constexpr const char* kTypedNickname = "Lele";
constexpr const char* kNewNickname = "乐乐妈妈Lele";
// Two rows below the first province, then one row below the first city and the first area.
constexpr int kProvinceRowsDown = 2;
constexpr const char* kNewCity = "河北省 唐山市 路北区";
constexpr const char* kNewRelation = "外婆";
constexpr const char* kTeacherMessagingName = "pmr4";

// The more tab's user row, with the avatar and nickname.
const kit::Rect kMoreUserRow(0, kit::NavigationBar::height, kScreenWidth, MoreViewController::headerRowHeight);
const kit::Rect kMoreAvatar(15, kit::NavigationBar::height + 10, 46, 46);
const kit::Rect kMoreNickname(71, kit::NavigationBar::height + 12, kScreenWidth - 96, 20);
// The growth feed's first record, by the demo parent: the avatar and the name over its text.
const kit::Rect kGrowFirstAuthor(0, kit::NavigationBar::height + 0.48 * kScreenWidth + 30, kScreenWidth, 60);

// The window area a twin's view covers.
kit::Rect areaOf(ScreenTwin& twin, const kit::View& view) {
  const kit::Point centre = twin.centreOfView(&view);
  const kit::Size size = view.bounds().size;
  return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// A row of `wheel`'s column `component`, `rowsFromBand` above (negative) or below the selection band.
kit::Point wheelRow(const kit::PickerView& wheel, int component, int rowsFromBand) {
  const kit::Rect column = wheel.componentFrame(component);
  return wheel.convertPointToView(
      {column.midX(), wheel.bounds().height() / 2 + rowsFromBand * kit::PickerView::rowHeight}, nullptr);
}

int columnOf(const kit::DatePicker& picker, kit::DatePicker::Part part) {
  const auto& parts = picker.parts();
  for (std::size_t column = 0; column < parts.size(); ++column) {
    if (parts[column] == part) return static_cast<int>(column);
  }
  return -1;
}

// Today two years back: what the birthday wheel shows after running into the future and back.
std::string todayTwoYearsAgo() {
  const kit::Calendar calendar;
  kit::DateComponents day = calendar.components(kit::SystemClock().now());
  day.year -= 2;
  return kit::DateFormatter(DatePickerView::presetFormat).stringFromDate(calendar.date(day));
}

// The demo parent edits the own profile and the child's, and meets a teacher from the circle.
class ProfileEditWalkTest : public HomeFlowWalk {
 protected:
  void logIn(const std::string& walk) {
    ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*window_, kDemoParent, walk + "-login", std::nullopt));
    shareLoginWithTwins(sandbox_ / kDevice / "home", sandbox_ / kDevice / "keychain.json");
  }
  // Closes the window and opens it on the same device, which logs in again by itself.
  void restart() {
    EXPECT_EQ(window_->close(), 0);
    window_ = openWindow(kDevice);
    window_->moveTo(0, 0);
    ASSERT_TRUE(showsTabBar(*window_)) << "the stored login opens the tab shell again";
  }
  // Whether `area` comes to differ from `before` in more than `share` (pictures arrive after their screen).
  bool comesToDiffer(const kit::Data& before, kit::Rect area, double share = kTextChange) {
    const WindowPixels earlier(before);
    return eventually([&] { return WindowPixels(window_->png()).differenceFrom(earlier, area) > share; },
                      kPictureSeconds);
  }
  // Whether `area` comes to look as in `expected`, once its pictures have arrived.
  bool comesToMatch(const kit::Data& expected, kit::Rect area) {
    const WindowPixels wanted(expected);
    return eventually([&] { return WindowPixels(window_->png()).differenceFrom(wanted, area) < kTextChange; },
                      kPictureSeconds);
  }
  // The own profile as the service now keeps it.
  UserInfoForm storedProfile() {
    const auto profile = std::make_shared<UserInfoVC>();
    ScreenTwin twin(navigated(profile));
    twin.waitFor([&] { return profile->form().value(UserInfoForm::Field::nickname) == kNewNickname; }, kTwinLoad);
    return profile->form();
  }
  // The child as the service now keeps it.
  kit::Value storedKid() {
    const auto kid = std::make_shared<KidInfoVC>();
    ScreenTwin twin(navigated(kid));
    twin.waitFor([&] { return kid->kidic().value("relation", "") == kNewRelation; }, kTwinLoad);
    return kid->kidic();
  }
};

TEST_F(ProfileEditWalkTest, ANewCityAndAvatarShowOnTheMoreTabAndInTheFeedAlsoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(logIn("profile-edit"));
  step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows the own records");
  window_->screenshot("profile-edit-1-feed");
  const kit::Data feedBefore = window_->settledPng();
  step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens");
  const kit::Data moreBefore = window_->settledPng();
  step({kScreenWidth / 2, kMoreUserRow.midY()}, kScreenChange, "the user row opens the profile");

  const auto profile = std::make_shared<UserInfoVC>();
  ScreenTwin twin(navigated(profile));
  ASSERT_TRUE(twin.waitFor([&] { return !profile->udic().empty(); }, kTwinLoad)) << "the twin's profile loads";
  const kit::Point nicknameRow = twin.centreOfText("昵称");
  const kit::Point cityRow = twin.centreOfText("所在地");
  const kit::Point avatarRow = twin.centreOfText("头像");

  profile->editText(101);
  ASSERT_TRUE(twin.waitForText("确定")) << "the twin's nickname alert opens";
  twin.runFor(kTwinAnimations);
  step(nicknameRow, stepChange, "the nickname row asks for the new name");
  window_->type(kTypedNickname);
  step(twin.centreOfText("确定"), stepChange, "the alert closes");
  twin.tester().tap(*twin.tester().viewWithText("取消"));
  twin.runFor(kTwinAnimations);

  // The city panel's three columns, each turned by a click on a row under the band.
  profile->pressChangeCity();
  twin.runFor(kTwinAnimations);
  const auto wheel = twin.tester().find<kit::PickerView>();
  ASSERT_TRUE(wheel) << "the twin's city panel opens";
  step(cityRow, stepChange, "the city row opens the panel");
  window_->screenshot("profile-edit-2-city-panel");
  step(wheelRow(*wheel, 0, kProvinceRowsDown), kWheelChange, "the third province turns into the band");
  step(wheelRow(*wheel, 1, 1), kWheelChange, "the second city of the province turns into the band");
  step(wheelRow(*wheel, 2, 1), kWheelChange, "the second area of the city turns into the band");
  window_->screenshot("profile-edit-3-city-chosen");
  step(twin.centreOfText("确定"), stepChange, "确定 closes the panel and the row shows the city");
  twin.tester().tap(*twin.tester().viewWithText("取消"));
  twin.runFor(kTwinAnimations);

  // The avatar from the camera roll, through the sheet, the roll and the square to keep.
  profile->pressUpdateHead();
  ASSERT_TRUE(twin.waitForText("从相册选择")) << "the twin's avatar sheet opens";
  twin.runFor(kTwinAnimations);
  step(avatarRow, stepChange, "the avatar row offers the sources");
  stepBoth(twin, *twin.tester().viewWithText("从相册选择"), kScreenChange, "the camera roll opens");
  const auto grid = twin.tester().find<kit::PhotoGridView>();
  ASSERT_TRUE(grid && twin.waitFor([&] { return !grid->pictures().empty(); }, kTwinLoad))
      << "the twin's camera roll shows the demo pictures";
  window_->screenshot("profile-edit-4-roll");
  stepBoth(twin, *grid->tile(0), kScreenChange, "the picture opens to place the square");
  ASSERT_TRUE(twin.waitForText("选取")) << "the twin offers to keep the square";
  window_->screenshot("profile-edit-5-square");
  step(twin.centreOfText("选取"), kScreenChange, "选取 leads back to the form with the new avatar");
  window_->screenshot("profile-edit-6-form");

  step(kRightButton, kScreenChange, "保存 uploads the avatar, saves and leads back to the more tab");
  EXPECT_TRUE(comesToDiffer(moreBefore, kMoreNickname)) << "the more tab shows the new name at once";
  EXPECT_TRUE(comesToDiffer(moreBefore, kMoreAvatar)) << "the more tab shows the new avatar at once";
  window_->screenshot("profile-edit-7-more");
  const kit::Data moreAfter = window_->settledPng();
  step(tabBarItem(kGrowTab), kScreenChange, "the growth tab shows again");
  EXPECT_TRUE(comesToDiffer(feedBefore, kGrowFirstAuthor)) << "the own record shows the new avatar and name";
  window_->screenshot("profile-edit-8-feed");
  const kit::Data feedAfter = window_->settledPng();

  const UserInfoForm stored = storedProfile();
  EXPECT_EQ(stored.value(UserInfoForm::Field::nickname), kNewNickname);
  EXPECT_EQ(stored.value(UserInfoForm::Field::contactAddress), kNewCity);

  ASSERT_NO_FATAL_FAILURE(restart());
  step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens after the restart");
  EXPECT_TRUE(comesToMatch(moreAfter, kMoreUserRow)) << "the more tab keeps the new avatar and name";
  window_->screenshot("profile-edit-9-more-restarted");
  step(tabBarItem(kGrowTab), kScreenChange, "the growth tab opens after the restart");
  EXPECT_TRUE(comesToMatch(feedAfter, kGrowFirstAuthor)) << "the feed keeps the new avatar and name";
  window_->screenshot("profile-edit-10-feed-restarted");
}

TEST_F(ProfileEditWalkTest, TheChildsNewBirthdayShowsAsItsAgeAndATeacherFromTheCircleIsWrittenTo) {
  ASSERT_NO_FATAL_FAILURE(logIn("kid-edit"));
  kit::Rect ageArea;
  {
    const auto home = std::make_shared<HomeViewController>();
    ScreenTwin twin(navigated(home));
    ASSERT_TRUE(twin.waitFor([&] { return home->header() && !home->header()->nameLabel()->text().empty(); }, kTwinLoad))
        << "the twin's header shows the child";
    ageArea = areaOf(twin, *home->header()->nameLabel());
  }
  window_->screenshot("kid-edit-1-home");
  const kit::Data homeBefore = window_->settledPng();

  step(tabBarItem(kMoreTab), kScreenChange, "the more tab opens");
  {
    ScreenTwin more(navigated(std::make_shared<MoreViewController>()));
    step(more.centreOfText("我的孩子"), kScreenChange, "我的孩子 opens the child's profile");
  }
  const auto kid = std::make_shared<KidInfoVC>();
  ScreenTwin twin(navigated(kid));
  ASSERT_TRUE(twin.waitFor([&] { return !kid->kidic().empty(); }, kTwinLoad)) << "the twin's child loads";
  const kit::Point relationRow = twin.centreOfText("与孩子的关系");
  const kit::Point birthdayRow = twin.centreOfText("生日");

  kid->selectRelation();
  ASSERT_TRUE(twin.waitForText(kNewRelation)) << "the twin's relation sheet opens";
  twin.runFor(kTwinAnimations);
  step(relationRow, stepChange, "the relation row offers the relations");
  window_->screenshot("kid-edit-2-relations");
  stepBoth(twin, *twin.tester().viewWithText(kNewRelation), stepChange, "the row shows the new relation");

  kid->pressUpdateBorthday();
  twin.runFor(kTwinAnimations);
  const auto picker = twin.tester().find<kit::DatePicker>();
  ASSERT_TRUE(picker) << "the twin's birthday panel opens";
  const kit::PickerView& wheel = *picker->pickerView();
  const int yearColumn = columnOf(*picker, kit::DatePicker::Part::year);
  const int dayColumn = columnOf(*picker, kit::DatePicker::Part::day);
  step(birthdayRow, stepChange, "the birthday row opens the panel");
  // Two flicks run the years into the future; the wheels turn back to today.
  for (int flick = 0; flick < 2; ++flick) {
    dragAndWait(*window_, wheelRow(wheel, yearColumn, 2), wheelRow(wheel, yearColumn, -2), 0);
  }
  // Tomorrow, offered by a click, turns back to today.
  const kit::Rect wheelArea = areaOf(twin, wheel);
  const kit::Data today = window_->settledPng();
  tap(*window_, wheelRow(wheel, dayColumn, 1));
  EXPECT_LT(WindowPixels(window_->settledPng()).differenceFrom(WindowPixels(today), wheelArea), kDigitChange)
      << "no day after today";
  window_->screenshot("kid-edit-3-no-future-day");
  step(wheelRow(wheel, yearColumn, -2), kWheelChange, "the year two years back turns into the band");
  window_->screenshot("kid-edit-4-birthday");
  step(twin.centreOfText("确定"), stepChange, "确定 closes the panel");
  step(kRightButton, kScreenChange, "保存 saves and leads back to the more tab");

  const kit::Value stored = storedKid();
  EXPECT_EQ(stored.value("relation", ""), kNewRelation);
  EXPECT_EQ(stored.value("birthday", ""), todayTwoYearsAgo()) << "no day after today, and the year picked";

  step(tabBarItem(kHomeTab), kScreenChange, "the home tab shows again");
  EXPECT_TRUE(comesToDiffer(homeBefore, ageArea, kDigitChange)) << "the header shows the new age";
  window_->screenshot("kid-edit-5-home-age");

  openTile("园区圈子");
  {
    const auto circles = std::make_shared<GroupHomeVC>();
    ScreenTwin circleTwin(navigated(circles));
    const auto& feed = circles->feed(GroupHomeVC::classCircle);
    const auto newest = [&] {
      return std::dynamic_pointer_cast<GroupCell>(
          feed->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
    };
    ASSERT_TRUE(circleTwin.waitFor([&] { return !feed->list().empty() && newest(); }, kTwinLoad))
        << "the twin's class circle loads";
    window_->screenshot("kid-edit-6-circle");
    // The newest post is the class teacher's; her avatar stands at the top left of it.
    const kit::View& content = *newest()->contentView();
    step(content.convertPointToView({30, 32}, nullptr), kScreenChange, "the teacher's avatar opens her profile");
  }
  window_->screenshot("kid-edit-7-teacher");
  const auto teacher = std::make_shared<UserDetailVC>();
  teacher->setEaseUser(kTeacherMessagingName);
  ScreenTwin teacherTwin(navigated(teacher));
  ASSERT_TRUE(teacherTwin.waitFor([&] { return teacherTwin.tester().viewWithText("发消息") != nullptr; }, kTwinLoad))
      << "the twin's teacher profile offers to write";
  step(teacherTwin.centreOfText("发消息"), kScreenChange, "发消息 opens the chat with her");
  window_->screenshot("kid-edit-8-chat");
}

}  // namespace
}  // namespace e2e

#include <gtest/gtest.h>

#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "tests/core/CoreTest.h"

namespace core_test {
namespace {

using ScreenHelpersTest = CoreTest;

TEST_F(ScreenHelpersTest, InputChecksShowWhyTheyRefuse) {
  const struct {
    bool (*check)(const std::string&);
    std::string input;
    bool accepted;
    const char* toast;
  } cases[] = {
      {FuncPublic::checkTel, "", false, "请输入手机号码"},
      {FuncPublic::checkTel, "1380013800", false, "请输入正确的手机号码"},
      {FuncPublic::checkTel, "138001380001", false, "请输入正确的手机号码"},
      {FuncPublic::checkTel, "abcdefghijk", true, ""},
      {FuncPublic::checkTel, "一二三四五六七八九十一", true, ""},
      {FuncPublic::checkPwd, "", false, "密码不能为空"},
      {FuncPublic::checkPwd, "  \n", false, "密码不能为空"},
      {FuncPublic::checkPwd, "12345", false, "密码长度在6至30位"},
      {FuncPublic::checkPwd, std::string(31, 'x'), false, "密码长度在6至30位"},
      {FuncPublic::checkPwd, "123456", true, ""},
      {FuncPublic::checkPwd, std::string(30, 'x'), true, ""},
      {FuncPublic::checkPwd, "密码密码密码", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    dismissToast();
    EXPECT_EQ(c.check(c.input), c.accepted);
    EXPECT_EQ(toastText(), c.toast);
  }
}

TEST_F(ScreenHelpersTest, PureNumberChecks) {
  const struct {
    const char* text;
    bool isInt;
    bool isFloat;
  } cases[] = {
      {" 12 ", true, true}, {"-3", true, true},    {"+4", true, true},    {"1.5", false, true}, {"12a", false, false},
      {"1e3", false, true}, {".5", false, true},   {"1.", false, true},   {"1e", false, false}, {"", false, false},
      {"-", false, false},  {"1 2", false, false}, {"\n7\n", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FuncPublic::checkPureInt(c.text), c.isInt) << c.text;
    EXPECT_EQ(FuncPublic::checkPureFloat(c.text), c.isFloat) << c.text;
  }
  EXPECT_EQ(toastText(), "");
}

TEST_F(ScreenHelpersTest, FileUrlAndPlaceholderAvatar) {
  const struct {
    kit::Value path;
    std::optional<std::string> url;
  } urls[] = {
      {"http://cdn.test/a.jpg", "http://cdn.test/a.jpg"},
      {"https://cdn.test/a.jpg", "https://cdn.test/a.jpg"},
      {"upload/a.jpg@200h_200w_1e_2o", "http://img.test/upload/a.jpg@200h_200w_1e_2o"},
      {"upload/a b.jpg", std::nullopt},
      {"upload/照片.jpg", std::nullopt},
      {nullptr, "http://img.test/"},
  };
  for (const auto& c : urls) EXPECT_EQ(FuncPublic::fileUrl(c.path), c.url) << c.path.dump();

  EXPECT_EQ(FuncPublic::setUhead(2), "u_head_g");
  EXPECT_EQ(FuncPublic::setUhead("2"), "u_head_g");
  EXPECT_EQ(FuncPublic::setUhead("1"), "u_head");
  EXPECT_EQ(FuncPublic::setUhead(nullptr), "u_head");
}

TEST_F(ScreenHelpersTest, LabelFactoryAppliesTheDefaults) {
  auto parent = std::make_shared<kit::View>(kit::Rect(0, 0, 320, 100));
  const auto plain = FuncPublic::createLabel(parent, 12, kit::Rect(1, 2, 100, 20), 0, true, kit::TextAlignment::natural,
                                             1, 9, std::nullopt);
  EXPECT_EQ(plain->superview(), parent);
  EXPECT_EQ(plain->text(), "12");
  EXPECT_EQ(plain->tag(), 9);
  EXPECT_EQ(plain->font(), kit::Font::system(15));
  EXPECT_EQ(plain->textColor(), kit::Color::blackColor());
  EXPECT_TRUE(plain->adjustsFontSizeToFitWidth());

  const auto bold = FuncPublic::createLabel(parent, nullptr, kit::Rect(0, 0, 10, 10), 13, true,
                                            kit::TextAlignment::center, 0, 0, kit::Color::grayColor());
  EXPECT_EQ(bold->text(), "");
  EXPECT_EQ(bold->font(), kit::Font::bold(13));
  EXPECT_EQ(bold->textAlignment(), kit::TextAlignment::center);
  EXPECT_EQ(bold->textColor(), kit::Color::grayColor());
  EXPECT_FALSE(bold->adjustsFontSizeToFitWidth());
}

TEST_F(ScreenHelpersTest, ServerImagesGoThroughTheSharedLoader) {
  const auto loader = fakeContext.imageLoader;
  auto parent = std::make_shared<kit::View>(kit::Rect(0, 0, 320, 100));
  const auto avatar =
      FuncPublic::createImagePath(parent, "head/1.jpg@200h_200w_1e_2o", "u_head", kit::Rect(10, 10, 40, 40), true);
  EXPECT_EQ(avatar->superview(), parent);
  EXPECT_EQ(avatar->contentMode(), kit::ContentMode::scaleAspectFill);
  EXPECT_TRUE(avatar->clipsToBounds());
  EXPECT_EQ(avatar->cornerRadius(), 5);
  FuncPublic::createImagePath(parent, "http://cdn.test/a.png", std::nullopt, kit::Rect(0, 0, 1, 1), false);
  const auto empty = FuncPublic::createImagePath(parent, "  ", std::nullopt, kit::Rect(0, 0, 1, 1), false);
  EXPECT_EQ(empty->cornerRadius(), 0);
  EXPECT_EQ(loader->urls,
            (std::vector<std::string>{"http://img.test/head/1.jpg@200h_200w_1e_2o", "http://cdn.test/a.png"}));
}

TEST_F(ScreenHelpersTest, ButtonFactorySendsItsActionOnTouchUpInside) {
  auto parent = std::make_shared<kit::View>(kit::Rect(0, 0, 320, 100));
  int taps = 0;
  const auto button = FuncPublic::createButton(
      parent, "确定", "", FuncPublic::ButtonKind::imageBesideTitle, kit::Rect(0, 0, 80, 40),
      [&](kit::Control&) { ++taps; }, 3, std::nullopt, 0);
  EXPECT_EQ(button->title(), "确定");
  EXPECT_EQ(button->font(), kit::Font::system(15));
  EXPECT_EQ(button->titleColor(), kit::Color::blackColor());
  EXPECT_EQ(button->tag(), 3);
  button->sendActions(kit::ControlEvent::touchUpInside);
  EXPECT_EQ(taps, 1);

  const auto imaged = FuncPublic::createButton(parent, "x", "u_head", FuncPublic::ButtonKind::imageBesideTitle,
                                               kit::Rect(0, 0, 80, 40), nullptr, 0, kit::Color::redColor(), 12);
  EXPECT_EQ(imaged->titleEdgeInsets().left, 10);
  EXPECT_EQ(imaged->font(), kit::Font::system(12));
}

TEST_F(ScreenHelpersTest, CountBadge) {
  auto badge = std::make_shared<kit::Label>(kit::Rect(5, 6, 1, 1));
  FuncPublic::setLabel(badge, 0);
  EXPECT_TRUE(badge->isHidden());
  FuncPublic::setLabel(badge, 5);
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->text(), "5");
  EXPECT_EQ(badge->frame().origin, (kit::Point{5, 6}));
  EXPECT_EQ(badge->frame().size.height, 16);
  EXPECT_GT(badge->frame().size.width, 10);
  EXPECT_EQ(badge->cornerRadius(), 8);
  const double oneDigit = badge->frame().size.width;
  FuncPublic::setLabel(badge, 120);
  EXPECT_GT(badge->frame().size.width, oneDigit);
}

TEST_F(ScreenHelpersTest, OwnTopBarForAScreenWithoutNavigationBar) {
  auto screen = std::make_shared<kit::ViewController>();
  FuncPublic::Func().Navi(screen, "重置密码", false);
  const auto view = screen->view();
  EXPECT_EQ(view->backgroundColor(), kit::Color::whiteColor());
  ASSERT_EQ(view->subviews().size(), 2u);
  EXPECT_EQ(view->subviews()[0]->frame(), kit::Rect(0, 0, 375, 64));
  EXPECT_EQ(view->subviews()[0]->backgroundColor(), kit::Color::rgb(78, 157, 254));
  const auto title = std::dynamic_pointer_cast<kit::Label>(view->viewWithTag(10));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "重置密码");
  EXPECT_EQ(title->frame(), kit::Rect(0, 20, 375, 44));
  EXPECT_EQ(title->textColor(), kit::Color::whiteColor());
  EXPECT_EQ(title->textAlignment(), kit::TextAlignment::center);
}

TEST_F(ScreenHelpersTest, SwipeDirectionFollowsTheFlag) {
  struct Screen : kit::ViewController {
    void nextDay() {}
  };
  auto screen = std::make_shared<Screen>();
  auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 600));
  FuncPublic::Func().UISwipeGestrue_Direction(view, screen, 1, &Screen::nextDay);
  FuncPublic::Func().UISwipeGestrue_Direction(view, screen, 0, &Screen::nextDay);
  ASSERT_EQ(view->gestureRecognizers().size(), 2u);
  const auto left = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(view->gestureRecognizers()[0]);
  const auto right = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(view->gestureRecognizers()[1]);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->direction(), kit::SwipeDirection::left);
  EXPECT_EQ(right->direction(), kit::SwipeDirection::right);
}

TEST_F(ScreenHelpersTest, ActivityBoxFadesInAndOut) {
  auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 300, 200));
  window->addSubview(view);
  FuncPublic& shared = FuncPublic::Func();
  shared.StartActivityAnimation(view);
  ASSERT_TRUE(shared.bgspin);
  EXPECT_EQ(shared.bgspin->frame(), kit::Rect(112, 62, 76, 76));
  EXPECT_EQ(shared.bgspin->cornerRadius(), 8);
  EXPECT_TRUE(shared.spin->isAnimating());
  const auto box = shared.bgspin;

  shared.StopActivityAnimation();
  EXPECT_FALSE(shared.bgspin);
  clock->advance(0.3);
  kit::RunLoop::main().runPending();
  EXPECT_FALSE(box->superview());
}

TEST_F(ScreenHelpersTest, ToLoginShowsTheLoginScreenAndTheMessageOnce) {
  const struct {
    const char* name;
    bool loginIsRoot;
    std::string message;
    int screensShown;
    std::optional<std::string> alert;
  } cases[] = {
      {"another root, a message", false, "账号已在别处登录", 1, "账号已在别处登录"},
      {"another root, no message", false, "", 1, std::nullopt},
      {"login screen already root", true, "账号已在别处登录", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    fakeContext.renew();
    const auto route = fakeContext.route;
    route->loginIsRoot = c.loginIsRoot;
    FuncPublic::SaveDefaultInfo({{"id", 1}}, "mUserInfo");
    FuncPublic::SaveDefaultInfo({{"name", "1"}}, "loginInfo");

    FuncPublic::ToLogin(c.message);

    EXPECT_EQ(route->loginScreensShown, c.screensShown);
    EXPECT_EQ(alertMessage(), c.alert);
    EXPECT_FALSE(UserData::isLogin());
    EXPECT_FALSE(FuncPublic::GetDefaultInfo("loginInfo").is_null());
  }
}

}  // namespace
}  // namespace core_test

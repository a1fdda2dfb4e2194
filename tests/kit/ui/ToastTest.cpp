#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "DialogsFixture.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/Toast.h"

namespace kit {
namespace {

constexpr double frame = UiTester::frameInterval;

using ToastTest = DialogsTest;

TEST_F(ToastTest, ShowsAtOnceStaysThreeSecondsAndIsGoneAfterTheFade) {
  auto toast = Toast::show("保存成功");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(Toast::current(*window), toast);
  EXPECT_EQ(toast->label()->text(), "保存成功");

  advance(Toast::fadeInSeconds);
  EXPECT_DOUBLE_EQ(shownAlpha(*toast), 1);

  advance(Toast::displaySeconds - Toast::fadeInSeconds - 2 * frame);
  EXPECT_DOUBLE_EQ(shownAlpha(*toast), 1);

  advance(2 * frame + Toast::fadeOutSeconds / 2);
  EXPECT_EQ(Toast::current(*window), toast);
  EXPECT_GT(shownAlpha(*toast), 0);
  EXPECT_LT(shownAlpha(*toast), 1);

  advance(Toast::fadeOutSeconds / 2 + 2 * frame);
  EXPECT_EQ(Toast::current(*window), nullptr);
  EXPECT_EQ(toast->superview(), nullptr);
}

// The second toast replaces the first at once, whether the first is still up or already fading,
// and the first's timer and fade never touch the second.
TEST_F(ToastTest, NewToastReplacesTheShowingOneAndKeepsItsOwnTime) {
  for (double replaceAfter : {1.0, Toast::displaySeconds + 0.3}) {
    SCOPED_TRACE(replaceAfter);
    auto first = Toast::show("first");
    advance(replaceAfter);
    auto second = Toast::show("second");

    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(Toast::current(*window), second);
    int toasts = 0;
    for (const auto& view : window->subviews()) toasts += std::dynamic_pointer_cast<Toast>(view) != nullptr;
    EXPECT_EQ(toasts, 1);

    // Past every moment the first would have faded or left, up to the second's own fade.
    advance(Toast::displaySeconds - 2 * frame);
    EXPECT_EQ(Toast::current(*window), second);
    EXPECT_DOUBLE_EQ(shownAlpha(*second), 1);

    advance(Toast::fadeOutSeconds + 4 * frame);
    EXPECT_EQ(Toast::current(*window), nullptr);
  }
}

TEST_F(ToastTest, DrawsWhiteTextOnTranslucentBlack) {
  auto toast = Toast::show("请求超时");
  advance(Toast::fadeInSeconds);
  Canvas& canvas = tester.host().drawFrame();
  const Rect box = toast->frame();
  auto at = [&](Point p) { return canvas.pixel(int(p.x * canvas.scale()), int(p.y * canvas.scale())); };

  // Black at 60 % over the white screen, inside the rounded corners and beside the text.
  const Color panel = at({box.minX() + 4, box.midY()});
  EXPECT_NEAR(panel.red, 255 * 0.4, 2);
  EXPECT_NEAR(panel.green, 255 * 0.4, 2);
  EXPECT_NEAR(panel.blue, 255 * 0.4, 2);
  EXPECT_GT(at({box.minX() - 2, box.midY()}).red, 250);

  double brightest = 0;
  const Rect text = toast->label()->convertRectToView(toast->label()->bounds(), nullptr);
  for (double x = text.minX(); x < text.maxX(); x += 0.5) brightest = std::max(brightest, at({x, text.midY()}).red);
  EXPECT_GT(brightest, 240);
}

// A toast must not hide the button the user is about to tap: it keeps its place when that is
// free, and otherwise moves to the nearest free place on screen.
TEST_F(ToastTest, StepsClearOfAControlAtItsPlaceAndNoFurther) {
  const Rect usual = Toast::show("请输入密码")->frame();
  Toast::current(*window)->hideNow();

  struct Case {
    const char* name;
    Rect button;
    bool hidden;
    bool moves;
  };
  const Case cases[] = {
      {"a button across its lower edge", {40, usual.maxY() - 5, 295, 40}, false, true},
      {"a button across its upper edge", {40, usual.minY() - 35, 295, 40}, false, true},
      {"a hidden button", {40, usual.minY(), 295, 40}, true, false},
      {"a button elsewhere", {40, 40, 295, 40}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto control = std::make_shared<Button>(c.button);
    control->setHidden(c.hidden);
    root->addSubview(control);

    const Rect shown = Toast::show("请输入密码")->frame();
    EXPECT_EQ(shown.size, usual.size);
    EXPECT_TRUE(window->bounds().contains(shown.origin));
    if (c.moves) {
      EXPECT_FALSE(shown.intersects(c.button));
      // The nearest free place: just past the button, not somewhere across the screen.
      EXPECT_LT(std::abs(shown.midY() - usual.midY()), c.button.height() + usual.height());
    } else {
      EXPECT_EQ(shown, usual);
    }
    Toast::current(*window)->hideNow();
    control->removeFromSuperview();
  }
}

struct GeometryCase {
  Size screen;
  std::string text;
  bool wraps;
};

class ToastGeometryTest : public DialogsTest, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  ToastGeometryTest() : DialogsTest(GetParam().screen) {}
};

TEST_P(ToastGeometryTest, CentredBelowTheMiddleFittingItsTextInTheStyle) {
  const auto& param = GetParam();
  auto toast = Toast::show(param.text);
  const Rect box = toast->frame();

  EXPECT_DOUBLE_EQ(box.midX(), param.screen.width / 2);
  EXPECT_DOUBLE_EQ(box.midY(), param.screen.height / 2 + 100);
  EXPECT_LE(box.width(), param.screen.width - 2 * Toast::screenMargin);
  const double oneLine = Font::system(13).lineHeight();
  EXPECT_EQ(box.height() - 2 * Toast::padding > 1.5 * oneLine, param.wraps);
  if (!param.wraps) {
    EXPECT_LT(box.width(), param.screen.width / 2);
  }

  EXPECT_EQ(toast->backgroundColor(), Color::rgb(0, 0, 0, 0.6));
  EXPECT_DOUBLE_EQ(toast->cornerRadius(), 8);
  EXPECT_EQ(toast->label()->textColor(), Color::whiteColor());
  EXPECT_DOUBLE_EQ(toast->label()->font().pointSize(), 13);
  EXPECT_FALSE(toast->isUserInteractionEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ToastGeometryTest,
    ::testing::Values(
        GeometryCase{{375, 667}, "成功", false}, GeometryCase{{320, 568}, "请求超时", false},
        GeometryCase{{375, 667}, "当前网络不稳定，请重试，当前网络不稳定，请重试，当前网络不稳定，请重试", true},
        GeometryCase{{320, 568}, "登录过期，重新登录中...登录过期，重新登录中...登录过期，重新登录中...", true}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
      return std::to_string(int(info.param.screen.width)) + (info.param.wraps ? "Wrapping" : "OneLine");
    });

}  // namespace
}  // namespace kit

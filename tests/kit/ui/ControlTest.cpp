/*
 * Tests controls through UiTester touches. For Button it checks tracking with a slop beyond the
 * bounds, weakly held targets that receive the sender, and taps that are refused when the button
 * is hidden or covered and ignored when it is disabled. It also checks per-state titles, colours
 * and images falling back to normal, and the image-and-title layout with title insets. Switch and
 * SegmentedControl must send value-changed events. The fixture shows a 100 × 44 titled button at
 * (100, 200) on a root view, and tests add further views to that root through the button's
 * superview.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/SegmentedControl.h"
#include "kit/ui/Switch.h"

namespace kit {
namespace {

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_shared<View>();
    button = std::make_shared<Button>(Rect{100, 200, 100, 44});
    button->setTitle("确定");
    root->addSubview(button);
    ui.show(root);
  }

  UiTester ui;
  std::shared_ptr<Button> button;
};

// A target object with two kinds of action: one without arguments and one taking the sending
// button.
struct Screen {
  int taps = 0;
  void onTap() { ++taps; }
  std::vector<std::string> titles;
  void onTapFrom(Button& sender) { titles.push_back(sender.currentTitle()); }
};

struct DragCase {
  std::string name;
  Point by;
  std::string expected;
};

class ButtonDragTest : public ControlTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ButtonDragTest, TouchUpCountsAsInsideWithinTheSlop) {
  std::string seen;
  button->addTarget([&](Control&) { seen += "inside"; }, ControlEvent::touchUpInside);
  button->addTarget([&](Control&) { seen += "outside"; }, ControlEvent::touchUpOutside);
  // The centre of the button's 100..200 by 200..244 area, in window coordinates.
  Point centre{150, 222};
  ui.host().touchBegan(centre);
  EXPECT_TRUE(button->isHighlighted());
  // The finger moves and lifts at the same offset, so that point alone decides inside or outside.
  // withinSlop ends at x 260, 60 past the right edge and inside the 70-point slop. pastSlopRight
  // ends 80 past it, and pastSlopBelow at y 322, 78 past the bottom; both count as outside.
  ui.host().touchMoved({centre.x + GetParam().by.x, centre.y + GetParam().by.y});
  ui.host().touchEnded({centre.x + GetParam().by.x, centre.y + GetParam().by.y});
  EXPECT_EQ(seen, GetParam().expected);
  EXPECT_FALSE(button->isHighlighted());
}

// The button spans 100..200 by 200..244; touches count as inside up to 70 points beyond.
INSTANTIATE_TEST_SUITE_P(Ends, ButtonDragTest,
                         ::testing::Values(DragCase{"stayInside", {10, 5}, "inside"},
                                           DragCase{"withinSlop", {110, 0}, "inside"},
                                           DragCase{"pastSlopRight", {130, 0}, "outside"},
                                           DragCase{"pastSlopBelow", {0, 100}, "outside"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ControlTest, TargetsAreHeldWeaklyAndReceiveTheSender) {
  auto screen = std::make_shared<Screen>();
  button->addTarget(screen, &Screen::onTap, ControlEvent::touchUpInside);
  button->addTarget(screen, &Screen::onTapFrom, ControlEvent::touchUpInside);
  // ui.tap returns a result that is false when the touch could not reach the button, carrying a
  // message that says why.
  ASSERT_TRUE(ui.tap(*button));
  EXPECT_EQ(screen->taps, 1);
  EXPECT_EQ(screen->titles, std::vector<std::string>{"确定"});

  // Removing by raw pointer drops the screen's touch-up-inside target, so the next tap leaves taps
  // at 1.
  button->removeTarget(screen.get(), ControlEvent::touchUpInside);
  ASSERT_TRUE(ui.tap(*button));
  EXPECT_EQ(screen->taps, 1);

  int sent = 0;
  button->addTarget(screen, &Screen::onTap, ControlEvent::touchUpInside);
  button->addTarget([&](Control&) { ++sent; }, ControlEvent::touchUpInside);
  // Once the screen is destroyed its weakly held target is gone; the tap still reaches the
  // closure, which counts exactly once.
  screen.reset();
  ASSERT_TRUE(ui.tap(*button));
  EXPECT_EQ(sent, 1);
}

TEST_F(ControlTest, DisabledHiddenOrCoveredButtonSendsNothing) {
  int taps = 0;
  button->addTarget([&](Control&) { ++taps; }, ControlEvent::touchUpInside);
  button->setEnabled(false);
  // Disabling suppresses only the actions; the touch itself still reaches the button.
  EXPECT_TRUE(ui.tap(*button)) << "a disabled button can be touched; it does nothing";
  button->setEnabled(true);
  // This view spans (90, 190) to (290, 290), covering the whole button, and is added after it, so
  // the tap reports the button as covered.
  auto cover = std::make_shared<View>(Rect{90, 190, 200, 100});
  button->superview()->addSubview(cover);
  auto result = ui.tap(*button);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("covered by kit::View"), std::string::npos) << result.message();
  cover->removeFromSuperview();
  button->setHidden(true);
  EXPECT_FALSE(ui.tap(*button));
  EXPECT_EQ(taps, 0);
}

TEST_F(ControlTest, StatesFallBackToNormal) {
  button->setTitle("选中", ControlState::selected);
  button->setTitleColor(Color::redColor(), ControlState::highlighted);
  auto icon = Image::filled(Color::redColor(), {20, 20}, 2);
  button->setImage(icon);
  // No title was set for highlighted, so the normal one is returned; the normal title colour is
  // white when none was set.
  EXPECT_EQ(button->title(ControlState::highlighted), "确定");
  EXPECT_EQ(button->titleColor(ControlState::normal), Color::whiteColor());
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "选中");
  EXPECT_EQ(button->titleLabel()->text(), "选中");
  // The image was set without a state and still shows while selected.
  EXPECT_EQ(button->currentImage(), icon);
  button->setHighlighted(true);
  // A state of its own without a value shows the normal one, as on the platform.
  EXPECT_EQ(button->currentTitle(), "确定");

  button->setHighlighted(false);
  button->setSelected(false);
  ui.settle();
  // Image left of the title, the pair centred.
  Rect image = button->imageView()->frame();
  Rect title = button->titleLabel()->frame();
  EXPECT_DOUBLE_EQ(image.maxX(), title.minX());
  // The pair's midpoint is 50, the centre of the 100-point-wide button.
  EXPECT_NEAR((image.minX() + title.maxX()) / 2, 50, 1e-9);
  // A left inset of −20 with a right inset of 20 moves the title 20 points left.
  button->setTitleEdgeInsets({0, -20, 0, 20});
  ui.settle();
  EXPECT_NEAR(button->titleLabel()->frame().minX(), title.minX() - 20, 1e-9);
}

TEST_F(ControlTest, SwitchAndSegmentsSendValueChanged) {
  auto toggle = std::make_shared<Switch>(Rect{20, 400, 0, 0});
  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "班级", "我的"});
  segments->setFrame({20, 500, 240, 30});
  button->superview()->addSubview(toggle);
  button->superview()->addSubview(segments);
  int toggles = 0, changes = 0;
  toggle->addTarget([&](Control&) { ++toggles; }, ControlEvent::valueChanged);
  segments->addTarget([&](Control&) { ++changes; }, ControlEvent::valueChanged);

  // The switch was given a zero size and takes its default size instead.
  EXPECT_EQ(toggle->frame().size, Switch::defaultSize);
  ASSERT_TRUE(ui.tap(*toggle));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(toggles, 1);
  toggle->setOn(false);
  EXPECT_EQ(toggles, 1) << "setting the value sends nothing";

  // Three segments share 240 points, 80 each; x 220 is 200 points into the control, so the tap
  // lands on segment 2.
  ui.tapAt({20 + 200, 515});
  EXPECT_EQ(segments->selectedSegmentIndex(), 2);
  ui.tapAt({20 + 200, 515});
  EXPECT_EQ(changes, 1) << "touching the selected segment changes nothing";
}

TEST_F(ControlTest, TheSelectedSegmentsTitleShowsTheColourBehindAWhiteControl) {
  constexpr Color blue = Color::rgb(78 / 255.0, 157 / 255.0, 254 / 255.0);
  auto bar = std::make_shared<View>(Rect{0, 300, 375, 44});
  bar->setBackgroundColor(blue);
  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"班级圈", "校园圈"});
  segments->setFrame({112, 8, 150, 28});
  segments->setTintColor(Color::whiteColor());
  segments->setSelectedSegmentIndex(0);
  bar->addSubview(segments);
  button->superview()->addSubview(bar);

  Canvas& frame = ui.host().drawFrame();
  int blueInSelected = 0;
  // Scans most of segment 0, which spans x 112..187 and y 308..336 in the window, counting pixels
  // near the bar's blue; channels here run from 0 to 1.
  for (int x = 112 + 10; x < 112 + 65; ++x) {
    for (int y = 300 + 8; y < 300 + 36; ++y) {
      const Color pixel = frame.colorAt({double(x), double(y)});
      blueInSelected += pixel.red < 0.6 && pixel.blue > 0.9;
    }
  }
  EXPECT_GT(blueInSelected, 20) << "the selected title reads in the bar's blue on the white segment";
}

}  // namespace
}  // namespace kit

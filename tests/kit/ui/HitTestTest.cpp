#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace kit {
namespace {

// A root (tag 1) holding a parent (tag 2) at {100,100,200,200} holding a child (tag 3) at
// {10,10,50,50}; each has a tap recognizer that records its tag. A case changes the tree, taps a
// window point and names the tag whose recognizer should fire (0: none).
struct HitCase {
  std::string name;
  std::function<void(View& root, View& parent, View& child)> change;
  Point tap;
  int expectedTag;
};

class HitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTest, TouchReachesTheRecognizerOfTheViewHit) {
  const HitCase& c = GetParam();
  UiTester ui;
  auto root = std::make_shared<View>();
  auto parent = std::make_shared<View>(Rect{100, 100, 200, 200});
  auto child = std::make_shared<View>(Rect{10, 10, 50, 50});
  root->setTag(1);
  parent->setTag(2);
  child->setTag(3);
  parent->addSubview(child);
  root->addSubview(parent);
  std::vector<int> fired;
  for (View* view : {root.get(), parent.get(), child.get()}) {
    int tag = view->tag();
    view->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&fired, tag](GestureRecognizer&) { fired.push_back(tag); }));
  }
  ui.show(root);
  c.change(*root, *parent, *child);
  ui.settle();

  auto hit = ui.window().hitTest(c.tap);
  EXPECT_EQ(hit ? hit->tag() : 0, c.expectedTag);
  ui.tapAt(c.tap);
  EXPECT_EQ(fired, c.expectedTag ? std::vector<int>{c.expectedTag} : std::vector<int>{});
}

void none(View&, View&, View&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    ::testing::Values(
        HitCase{"plainChild", none, {120, 120}, 3}, HitCase{"outsideChild", none, {200, 200}, 2},
        HitCase{"hiddenChild", [](View&, View&, View& c) { c.setHidden(true); }, {120, 120}, 2},
        HitCase{"transparentChild", [](View&, View&, View& c) { c.setAlpha(0); }, {120, 120}, 2},
        HitCase{"nearlyTransparentChild", [](View&, View&, View& c) { c.setAlpha(0.009); }, {120, 120}, 2},
        HitCase{"faintButVisibleChild", [](View&, View&, View& c) { c.setAlpha(0.02); }, {120, 120}, 3},
        HitCase{"childWithoutInteraction",
                [](View&, View&, View& c) { c.setUserInteractionEnabled(false); },
                {120, 120},
                2},
        HitCase{"parentWithoutInteraction",
                [](View&, View& p, View&) { p.setUserInteractionEnabled(false); },
                {120, 120},
                1},
        HitCase{"hiddenParentHidesChild", [](View&, View& p, View&) { p.setHidden(true); }, {120, 120}, 1},
        // A child outside its parent's bounds is not reachable there, clipped or not.
        HitCase{"childOutsideParent",
                [](View&, View&, View& c) {
                  c.setFrame({190, 190, 50, 50});
                },
                {310, 310},
                1},
        HitCase{"clippedChild",
                [](View&, View& p, View& c) {
                  p.setClipsToBounds(true);
                  c.setFrame({190, 190, 50, 50});
                },
                {295, 295},
                3},
        // Scaled twice about its centre (200,200), the parent spans 0..400 and the child 20..120.
        HitCase{
            "scaledParent", [](View&, View& p, View&) { p.setTransform(AffineTransform::scale(2, 2)); }, {30, 30}, 3},
        HitCase{"scaledParentOutsideChild",
                [](View&, View& p, View&) { p.setTransform(AffineTransform::scale(2, 2)); },
                {370, 370},
                2},
        // A quarter turn clockwise about (200,200) takes the child's corner region to the top right.
        HitCase{"rotatedParent",
                [](View&, View& p, View&) { p.setTransform(AffineTransform::rotation(M_PI / 2)); },
                {270, 120},
                3},
        HitCase{"rotatedParentOldChildPlace",
                [](View&, View& p, View&) { p.setTransform(AffineTransform::rotation(M_PI / 2)); },
                {120, 120},
                2}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(ConvertPoint, RoundTripsThroughTransformsAndScrolledBounds) {
  UiTester ui;
  auto root = std::make_shared<View>();
  auto parent = std::make_shared<View>(Rect{100, 100, 200, 200});
  parent->setBounds({0, 50, 200, 200});  // content scrolled up by 50
  auto child = std::make_shared<View>(Rect{10, 60, 50, 50});
  child->setTransform(AffineTransform::scale(2, 2));
  parent->addSubview(child);
  root->addSubview(parent);
  ui.show(root);

  Point inWindow = child->convertPointToView({0, 0}, nullptr);
  // Child centre (35,85) in parent bounds → window (135,135); its (0,0) is 25 points up-left, doubled.
  EXPECT_DOUBLE_EQ(inWindow.x, 135 - 50);
  EXPECT_DOUBLE_EQ(inWindow.y, 135 - 50);
  Point back = child->convertPointFromView(inWindow, nullptr);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  Point inParent = child->convertPointToView({25, 25}, parent.get());
  EXPECT_DOUBLE_EQ(inParent.x, 35);
  EXPECT_DOUBLE_EQ(inParent.y, 85);
}

}  // namespace
}  // namespace kit

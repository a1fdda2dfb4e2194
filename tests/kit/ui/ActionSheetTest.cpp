/*
 * Tests ActionSheet on the DialogsTest fixture: the button index order, sliding in and out, and
 * scrolling when the buttons outnumber the room. Each tap is checked against both the delegate,
 * which also records the sheet's tag, and the handler set with setClickedButtonHandler. After
 * tapping, the sheet must leave its superview once the slide-out ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

// Records each index together with the tag of the sheet reporting it, so a test can confirm which
// sheet answered.
class RecordingSheetDelegate : public ActionSheetDelegate {
 public:
  void actionSheet(ActionSheet& sheet, int index) override {
    clicked.push_back(index);
    tags.push_back(sheet.tag());
  }
  std::vector<int> clicked;
  std::vector<int> tags;
};

class ActionSheetTest : public DialogsTest {
 protected:
  std::shared_ptr<RecordingSheetDelegate> delegate = std::make_shared<RecordingSheetDelegate>();
};

struct OrderCase {
  std::optional<std::string> cancel;
  std::optional<std::string> destructive;
  std::vector<std::string> others;
  std::vector<std::string> titlesByIndex;
};

// Destructive first, then the others in order, then cancel; every button answers its own index.
TEST_F(ActionSheetTest, ButtonIndexesFollowThePlatformOrder) {
  // With only a destructive and a cancel title, destructive takes index 0 and cancel 1. Adding two
  // others puts them at 1 and 2 and moves cancel to 3.
  const std::vector<OrderCase> cases = {
      {"否", "是", {}, {"是", "否"}},
      {"取消", std::nullopt, {"男", "女"}, {"男", "女", "取消"}},
      {"取消", "删除", {"从相册选择", "拍照"}, {"删除", "从相册选择", "拍照", "取消"}},
      {std::nullopt, "是", {"一"}, {"是", "一"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titlesByIndex.front());
    for (int index = 0; index < static_cast<int>(c.titlesByIndex.size()); ++index) {
      // A fresh delegate and sheet for each index, so each tap is recorded alone.
      delegate = std::make_shared<RecordingSheetDelegate>();
      auto sheet = std::make_shared<ActionSheet>("确认清除缓存吗？", delegate, c.cancel, c.destructive, c.others);
      sheet->setTag(2);
      std::vector<int> handled;
      sheet->setClickedButtonHandler([&](ActionSheet&, int i) { handled.push_back(i); });
      ASSERT_EQ(sheet->numberOfButtons(), static_cast<int>(c.titlesByIndex.size()));
      EXPECT_EQ(sheet->buttonTitleAtIndex(index), c.titlesByIndex[static_cast<std::size_t>(index)]);

      sheet->showInView(*root);
      // Waits out the slide before tapping. The second advance after the tap lets the slide-out
      // remove the sheet.
      advance(ActionSheet::slideSeconds);
      EXPECT_TRUE(tapButton(c.titlesByIndex[static_cast<std::size_t>(index)]));
      EXPECT_EQ(delegate->clicked, std::vector<int>{index});
      EXPECT_EQ(delegate->tags, std::vector<int>{2});
      EXPECT_EQ(handled, std::vector<int>{index});

      advance(ActionSheet::slideSeconds);
      EXPECT_EQ(sheet->superview(), nullptr);
    }
  }
}

TEST_F(ActionSheetTest, SlidesUpFromTheBottomAndBackDown) {
  auto sheet = std::make_shared<ActionSheet>("是否退出当前账号？", delegate, "否", "是");
  sheet->showInView(*root);
  const double height = window->bounds().height();
  // Right after showInView, before any time passes, the sheet's top sits at the window's bottom
  // edge.
  EXPECT_DOUBLE_EQ(shownFrame(*sheet->sheet()).y(), height);

  advance(ActionSheet::slideSeconds);
  const Rect raised = frameInWindow(*sheet->sheet());
  EXPECT_DOUBLE_EQ(raised.maxY(), height);
  EXPECT_GT(raised.height(), 2 * 44);

  // The dimming layer takes a tap above the sheet; the sheet stays.
  tester.tapAt({100, 50});
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_TRUE(delegate->clicked.empty());

  EXPECT_TRUE(tapButton("否"));
  // Halfway through the slide-out, the sheet is between its raised position and the bottom edge.
  advance(ActionSheet::slideSeconds / 2);
  const double halfway = shownFrame(*sheet->sheet()).y();
  EXPECT_GT(halfway, raised.y());
  EXPECT_LT(halfway, height);
  advance(ActionSheet::slideSeconds / 2);
  EXPECT_EQ(sheet->superview(), nullptr);
  // Cancel is last, at index 1, after the destructive button.
  EXPECT_EQ(delegate->clicked, std::vector<int>{1});
}

TEST_F(ActionSheetTest, ListTallerThanTheWindowScrollsAndEveryButtonStaysReachable) {
  const std::vector<std::string> relations = {"爸爸", "妈妈", "爷爷", "奶奶", "外公", "外婆", "叔叔",
                                              "阿姨", "舅舅", "舅妈", "伯伯", "伯母", "其他"};
  auto sheet = std::make_shared<ActionSheet>("选择与孩子的关系", delegate, "取消", std::nullopt, relations);
  sheet->showInView(*root);
  advance(ActionSheet::slideSeconds);

  // Thirteen others plus cancel do not fit. The sheet stops at least 20 points below the window
  // top, and its buttons sit in a scroll view instead.
  EXPECT_GE(frameInWindow(*sheet->sheet()).minY(), 20);
  auto list = std::dynamic_pointer_cast<ScrollView>(button("爸爸")->superview());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isScrollEnabled());

  EXPECT_FALSE(tester.tap(*button("其他")));  // below the bottom of the list until scrolled
  // After scrolling to the end, the last other button, at index 12, can be tapped.
  list->setContentOffset(list->maximumContentOffset());
  EXPECT_TRUE(tapButton("其他"));
  EXPECT_EQ(delegate->clicked, std::vector<int>{12});
}

}  // namespace
}  // namespace kit

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetsTest.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Label.h"
#include "widgets/BroadcastHeaderView.h"
#include "widgets/PMRMenu.h"

namespace widgets_test {
namespace {

// Draws the widgets side by side for a person to look at: the recipient strip on top and a
// darkened, shadowed menu with icons opened sideways from the left edge.
TEST_F(WidgetsTest, GalleryOfTheSharedWidgets) {
  const auto header = BroadcastHeaderView::initWithFrame({0, 0, 375, 56});
  screen.root->addSubview(header);
  for (const char* id : {"1", "2", "3", "4"}) header->addImage("", id);

  PMRMenu::setBackgrounColorEffect(1);
  PMRMenu::setHasShadow(true);
  const std::vector<std::shared_ptr<PMRMenuItem>> items = {
      PMRMenuItem::menuItem("设置", kit::Image::named("m_icon_setting"), 0, {}),
      PMRMenuItem::menuItem("相册", kit::Image::named("m_icon_bbxc"), 1, {}),
      PMRMenuItem::menuTitle("只读", nullptr),
  };
  PMRMenu::showMenuInView(screen.root, {0, 56, 20, 611}, items, {});
  screen.advance(0.5);

  const auto menu = PMRMenu::sharedMenu().menuView();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->arrowDirection(), PMRMenuArrowDirection::left);
  // With icons the labels move right past the icon column.
  EXPECT_GT(screen.tester.viewWithText("设置")->frame().x(), 16);
  EXPECT_EQ(header->collectionView()->numberOfItemsInSection(0), 4);
  EXPECT_FALSE(screen.tester.writeScreenshotNamed("widgets-gallery").empty());
  PMRMenu::dismissMenu();
}

}  // namespace
}  // namespace widgets_test

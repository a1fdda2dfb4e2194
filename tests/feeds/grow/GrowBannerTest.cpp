/*
 * Checks which adverts the grow feed and the grow album show in their banner, read from the advert
 * list stored in the mAdvertData file. For each screen the test first stores a list holding only a
 * non-grow place and expects no SXScrPageView at all. It then stores a list with a grow entry, and
 * expects a banner whose height and tap handler depend on the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/helpers/FuncPublic.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "feeds/grow/GrowViewController.h"
#include "home/notices/NoticeListVC.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/NavigationController.h"
#include "tests/feeds/SignedInFeedTest.h"
#include "widgets/SXScrPageView.h"

namespace {

class GrowBannerTest : public SignedInFeedTest {
 protected:
  void releaseScreen() override { screen.reset(); }

  // Holds whichever screen the current pass pushed; reassigning it drops this test's reference to
  // the previous one.
  std::shared_ptr<kit::ViewController> screen;
};

// The feed's banner sits over its picture and opens the advert tapped; the album's covers the
// whole header and opens nothing. Both show only the stored "grow" list.
TEST_F(GrowBannerTest, TheGrowScreensShowTheStoredGrowAdverts) {
  const struct {
    const char* name;
    std::function<std::shared_ptr<kit::ViewController>()> make;
    bool opensAdverts;
  } screens[] = {
      {"feed", [] { return std::make_shared<GrowViewController>(); }, true},
      {"album", [] { return std::make_shared<GrowAlbumVC>(); }, false},
  };
  // Only a food list, so neither grow screen should find any advert of its own.
  const kit::Value otherPlaces{{"food", kit::Value::array({{{"link_type", 7}, {"pic", "a.jpg"}}})}};
  kit::Value growAdverts = otherPlaces;
  growAdverts["grow"] = kit::Value::array({{{"link_type", 7}, {"pic", "g.jpg"}}});
  for (const auto& each : screens) {
    SCOPED_TRACE(each.name);
    // Each pass stores the list before making and pushing a fresh screen, so the banner reflects
    // that list.
    FuncPublic::saveFile("mAdvertData", otherPlaces.dump());
    showNavigation();
    screen = each.make();
    push(screen);
    EXPECT_FALSE(kit::findView<SXScrPageView>(*screen->view()));

    FuncPublic::saveFile("mAdvertData", growAdverts.dump());
    showNavigation();
    screen = each.make();
    push(screen);
    const auto banner = kit::findView<SXScrPageView>(*screen->view());
    ASSERT_TRUE(banner);
    // The banner covers the header when its height equals its parent's.
    const bool coversHeader = banner->frame().height() == banner->superview()->frame().height();
    EXPECT_EQ(coversHeader, !each.opensAdverts);
    // A clickBlock is set exactly when the screen opens adverts; only then is index 0 tapped and a
    // NoticeListVC expected on top.
    ASSERT_EQ(static_cast<bool>(banner->clickBlock), each.opensAdverts);
    if (!each.opensAdverts) continue;
    banner->clickBlock(0);
    advance(kit::ViewController::transitionDuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<NoticeListVC>(navigation->topViewController()));
  }
}

}  // namespace

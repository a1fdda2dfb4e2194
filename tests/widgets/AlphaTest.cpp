/*
 * Checks the Alpha helpers on a navigation bar. The first setBackGroundAlphaColor call adds a
 * single non-interactive colour layer at the front of the bar's subviews and sets a background
 * image, and later calls only recolour that layer. The layer keeps the bar's frame when the bar is
 * resized, and reset removes both the layer and the image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/ui/NavigationBar.h"
#include "widgets/Alpha.h"

namespace {

constexpr kit::Color kBrand = kit::Color::rgb(78, 157, 254);

class AlphaTest : public ::testing::Test {
 protected:
  // The bar is 375 wide and its own height tall; the layer is expected to copy this frame.
  AlphaTest() { bar->setFrame({0, 0, 375, kit::NavigationBar::height}); }

  std::shared_ptr<kit::NavigationBar> bar = std::make_shared<kit::NavigationBar>();
};

TEST_F(AlphaTest, OneLayerBehindEverythingRecolouredOnEachCall) {
  const std::size_t before = bar->subviews().size();
  EXPECT_EQ(Alpha::overlay(*bar), nullptr);

  Alpha::setBackGroundAlphaColor(*bar, kBrand.withAlpha(0));
  const auto layer = Alpha::overlay(*bar);
  ASSERT_NE(layer, nullptr);
  Alpha::setBackGroundAlphaColor(*bar, kBrand);

  EXPECT_EQ(Alpha::overlay(*bar), layer);
  EXPECT_EQ(bar->subviews().size(), before + 1);
  // Index zero of the subviews, so the layer sits behind every other subview.
  EXPECT_EQ(bar->subviews().front(), layer);
  EXPECT_EQ(layer->backgroundColor(), kBrand);
  EXPECT_FALSE(layer->isUserInteractionEnabled());
  EXPECT_EQ(layer->frame(), (kit::Rect{0, 0, 375, kit::NavigationBar::height}));
  EXPECT_NE(bar->backgroundImage(), nullptr);
}

TEST_F(AlphaTest, TheLayerFollowsTheBarsSize) {
  Alpha::setBackGroundAlphaColor(*bar, kBrand.withAlpha(0));
  bar->setFrame({0, 0, 320, 100});
  EXPECT_EQ(Alpha::overlay(*bar)->frame(), (kit::Rect{0, 0, 320, 100}));
}

TEST_F(AlphaTest, ResetTakesTheLayerAndTheBackgroundImageAway) {
  Alpha::setBackGroundAlphaColor(*bar, kBrand);
  // Held weakly so that expired() below shows that no owner of the layer is left after reset.
  const std::weak_ptr<kit::View> layer = Alpha::overlay(*bar);
  Alpha::reset(*bar);
  EXPECT_EQ(Alpha::overlay(*bar), nullptr);
  EXPECT_EQ(bar->backgroundImage(), nullptr);
  EXPECT_TRUE(layer.expired());
  bar->setFrame({0, 0, 320, 64});  // nothing left to resize

  Alpha::setBackGroundAlphaColor(*bar, kBrand.withAlpha(0));
  EXPECT_NE(Alpha::overlay(*bar), nullptr);
}

}  // namespace

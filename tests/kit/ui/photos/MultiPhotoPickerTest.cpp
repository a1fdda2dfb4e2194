/*
 * Checks the multi-photo picker, which returns several pictures in the order they were picked, up
 * to a limit. The fixture fills the camera roll with four pictures whose widths 20 to 23 identify
 * them. Each test opens the picker with MultiOutcome as its delegate and waits for the grid to
 * load. Tests then tap tiles and read each tile's pick number, where 0 means unpicked and
 * otherwise the 1-based place in the pick order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/MultiPhotoPickerController.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/kit/ui/photos/PhotosFixture.h"

namespace kit {
namespace {

struct MultiOutcome : MultiPhotoPickerControllerDelegate {
  void multiPhotoPickerControllerDidFinishPicking(MultiPhotoPickerController&,
                                                  const std::vector<PickedPhoto>& photos) override {
    picked = photos;
  }
  void multiPhotoPickerControllerDidCancel(MultiPhotoPickerController&) override { ++cancels; }

  std::optional<std::vector<PickedPhoto>> picked;
  int cancels = 0;
};

class MultiPhotoPickerTest : public PhotosTest {
 protected:
  MultiPhotoPickerTest() {
    // Four pictures told apart by their width.
    for (int i = 0; i < 4; ++i) {
      // The widths come out as 20 for IMG_0001 up to 23 for IMG_0004.
      files.push_back(addPicture("IMG_000" + std::to_string(i + 1) + ".PNG", 20 + i, 20, Color::rgb(255, 0, 0)));
    }
  }

  std::shared_ptr<MultiPhotoPickerController> open(int limit) {
    auto picker = std::make_shared<MultiPhotoPickerController>(limit);
    picker->setDelegate(outcome);
    present(picker);
    // Only tile 3 is waited on, the last of the four.
    EXPECT_TRUE(waitFor([&] {
      const auto grid = tester.find<PhotoGridView>();
      return grid && grid->tile(3) && grid->tile(3)->hasPicture();
    }));
    return picker;
  }

  void tapTiles(const std::vector<std::size_t>& indexes) {
    for (const auto index : indexes) ASSERT_TRUE(tester.tap(*tester.find<PhotoGridView>()->tile(index)));
  }

  std::vector<int> badges() {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < files.size(); ++i)
      numbers.push_back(tester.find<PhotoGridView>()->tile(i)->pickNumber());
    return numbers;
  }

  // Returns the first Button whose text contains the label, since the label also carries the
  // count, as in the tap on "完成(3)" below. Returns null when there is none.
  std::shared_ptr<Button> doneButton() {
    for (const auto& view : findViewsContainingText(tester.window(), "完成")) {
      if (auto button = std::dynamic_pointer_cast<Button>(view)) return button;
    }
    return nullptr;
  }

  std::vector<std::filesystem::path> files;
  std::shared_ptr<MultiOutcome> outcome = std::make_shared<MultiOutcome>();
};

TEST_F(MultiPhotoPickerTest, PicturesComeBackWholeInTheOrderPicked) {
  auto picker = open(9);
  tapTiles({2, 0, 3});
  // Picking tiles 2, 0 and 3 numbers them 1, 2 and 3, and the untouched tile 1 reads 0.
  EXPECT_EQ(badges(), (std::vector<int>{2, 0, 1, 3}));
  tester.writeScreenshotNamed("multi-photo-picker");
  ASSERT_TRUE(tester.tapText("完成(3)"));
  ASSERT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
  ASSERT_EQ(outcome->picked->size(), 3u);
  const std::vector<std::filesystem::path> expectedFiles = {files[2], files[0], files[3]};
  // The widths 22, 20 and 23 are 20 plus each tile index, so they confirm the images match the
  // files in pick order.
  const std::vector<int> expectedWidths = {22, 20, 23};
  for (std::size_t i = 0; i < expectedFiles.size(); ++i) {
    EXPECT_EQ((*outcome->picked)[i].file, expectedFiles[i]);
    EXPECT_EQ((*outcome->picked)[i].image->pixelWidth(), expectedWidths[i]);
  }
}

TEST_F(MultiPhotoPickerTest, UnpickingMovesTheLaterPicksUp) {
  auto picker = open(9);
  // Tiles 1, 3 and 0 get 1, 2 and 3. Tapping tile 1 again unpicks it, and tiles 3 and 0 move up to
  // 1 and 2.
  tapTiles({1, 3, 0, 1});
  EXPECT_EQ(badges(), (std::vector<int>{2, 0, 0, 1}));
  EXPECT_EQ(picker->pickedFiles(), (std::vector<std::filesystem::path>{files[3], files[0]}));
}

TEST_F(MultiPhotoPickerTest, NoMoreThanTheLimitCanBePicked) {
  struct LimitCase {
    int limit;
    std::vector<std::size_t> taps;
    std::vector<int> badges;
    bool canFinish;
  };
  // Taps beyond the limit are ignored: with limit 2 only tiles 0 and 1 take. With limit 0 nothing
  // can be picked and the finish button stays disabled.
  const LimitCase cases[] = {
      {2, {0, 1, 2, 3}, {1, 2, 0, 0}, true},
      {1, {3, 2}, {0, 0, 0, 1}, true},
      {0, {0, 1}, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    auto picker = open(c.limit);
    tapTiles(c.taps);
    EXPECT_EQ(badges(), c.badges);
    EXPECT_EQ(doneButton()->isEnabled(), c.canFinish);
    // Cancelling after picking hands back nothing and counts exactly one cancel.
    ASSERT_TRUE(tester.tapText("取消"));
    EXPECT_EQ(outcome->cancels, 1);
    EXPECT_FALSE(outcome->picked.has_value());
    presenter->dismissViewController(false);
    tester.settle();
    outcome->cancels = 0;
  }
}

// With the library denied, the picker shows the permission text and never builds a grid.
TEST_F(MultiPhotoPickerTest, ARefusedLibraryShowsWhyAndPicksNothing) {
  MediaAccess::setStatus(MediaKind::photoLibrary, AuthorizationStatus::denied);
  auto picker = std::make_shared<MultiPhotoPickerController>(9);
  present(picker);
  EXPECT_TRUE(waitFor([&] { return !findViewsContainingText(tester.window(), "此应用没有权限").empty(); }));
  EXPECT_EQ(tester.find<PhotoGridView>(), nullptr);
}

}  // namespace
}  // namespace kit

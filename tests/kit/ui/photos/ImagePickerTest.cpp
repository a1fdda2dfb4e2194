/*
 * Checks the image picker end to end through the headless UI tester. Each test presents a picker
 * over the fixture's presenter with PickerOutcome as its delegate. It then runs the loop until the
 * library grid, the camera shutter or the permission message appears, taps through the screens and
 * checks what the delegate received. Media permissions come from MediaAccess, which each case sets
 * before opening, and pictures come from the fixture's camera roll. Loops that present more than
 * once dismiss the picker and reset the outcome between passes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImagePickerController.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoReviewView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "tests/kit/ui/photos/PhotosFixture.h"

namespace kit {
namespace {

struct PickerOutcome : ImagePickerControllerDelegate {
  void imagePickerControllerDidFinishPicking(ImagePickerController&, const ImagePickerResult& result) override {
    picked = result;
  }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancels; }

  // Holds only the latest result. It stays empty until the picker finishes, so tests wait on
  // has_value() and reset it before expecting a second pick.
  std::optional<ImagePickerResult> picked;
  int cancels = 0;
};

class ImagePickerTest : public PhotosTest {
 protected:
  // The delegate is the fixture's shared outcome, so every picker opened in one test reports into
  // the same counters.
  std::shared_ptr<ImagePickerController> openPicker(ImagePickerSourceType source, bool editing) {
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(editing);
    picker->setDelegate(outcome);
    present(picker);
    return picker;
  }

  // True only once the first tile has loaded its picture, not merely when the grid exists; tiles
  // fill in asynchronously, and an empty library never satisfies this.
  bool libraryShown() {
    const auto grid = tester.find<PhotoGridView>();
    return grid && grid->tile(0) && grid->tile(0)->hasPicture();
  }
  // The camera screen counts as shown once a view carrying the shutter tag exists.
  bool cameraShown() { return tester.viewWithTag(ImagePickerController::shutterButtonTag) != nullptr; }
  // The permission screen is recognised by this text anywhere in the window.
  bool lockedShown() { return !findViewsContainingText(tester.window(), "此应用没有权限").empty(); }

  // An ASSERT failing inside this void helper returns only from the helper; the calling test
  // carries on.
  void tapTile(std::size_t index) {
    ASSERT_TRUE(waitFor([&] { return libraryShown(); }));
    ASSERT_TRUE(tester.tap(*tester.find<PhotoGridView>()->tile(index)));
  }

  std::shared_ptr<PickerOutcome> outcome = std::make_shared<PickerOutcome>();
};

struct AccessCase {
  const char* name;
  ImagePickerSourceType source;
  AuthorizationStatus status;
  bool grantsWhenAsked;
  bool opens;
  AuthorizationStatus statusAfter;
};

// A status of notDetermined is the only one where the stored answer decides the outcome. The
// denied and restricted rows set grantsWhenAsked to true and still expect no access, which shows
// an already-decided status is never re-asked.
TEST_F(ImagePickerTest, EachPermissionStateOpensTheSourceOrShowsWhyNot) {
  using S = AuthorizationStatus;
  const ImagePickerSourceType library = ImagePickerSourceType::photoLibrary;
  const ImagePickerSourceType camera = ImagePickerSourceType::camera;
  const AccessCase cases[] = {
      {"library not asked, allowed", library, S::notDetermined, true, true, S::authorized},
      {"library not asked, refused", library, S::notDetermined, false, false, S::denied},
      {"library authorized", library, S::authorized, false, true, S::authorized},
      {"library denied", library, S::denied, true, false, S::denied},
      {"library restricted", library, S::restricted, true, false, S::restricted},
      {"camera not asked, allowed", camera, S::notDetermined, true, true, S::authorized},
      {"camera not asked, refused", camera, S::notDetermined, false, false, S::denied},
      {"camera authorized", camera, S::authorized, false, true, S::authorized},
      {"camera denied", camera, S::denied, true, false, S::denied},
      {"camera restricted", camera, S::restricted, true, false, S::restricted},
  };
  // One picture is enough for libraryShown to become true in the cases that open.
  addPicture("IMG_0001.PNG", 40, 30, Color::rgb(255, 0, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MediaKind kind = c.source == camera ? MediaKind::camera : MediaKind::photoLibrary;
    // Resetting first keeps one case's granted or denied status from leaking into the next.
    MediaAccess::reset();
    MediaAccess::setStatus(kind, c.status);
    MediaAccess::setAnswerWhenAsked(kind, c.grantsWhenAsked);
    auto picker = openPicker(c.source, false);
    const auto opened = [&] { return c.source == camera ? cameraShown() : libraryShown(); };
    // Waits for either screen, then the next two checks require that exactly one of them appeared.
    EXPECT_TRUE(waitFor([&] { return opened() || lockedShown(); }));
    EXPECT_EQ(opened(), c.opens);
    EXPECT_EQ(lockedShown(), !c.opens);
    EXPECT_EQ(MediaAccess::status(kind), c.statusAfter);
    // Tapping this label must reach the delegate as exactly one cancel, whichever screen is
    // showing.
    ASSERT_TRUE(tester.tapText("取消"));
    EXPECT_EQ(outcome->cancels, 1);
    // Dismissal and zeroing the counter let the next case present afresh and expect a cancel count
    // of 1 again.
    presenter->dismissViewController(false);
    tester.settle();
    outcome->cancels = 0;
  }
}

// With the camera marked unavailable, only the camera source reports as unavailable. Presenting a
// camera picker anyway shows the permission screen rather than a shutter.
TEST_F(ImagePickerTest, WithoutACameraTheCameraIsNotOffered) {
  MediaAccess::setCameraAvailable(false);
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::camera));
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::photoLibrary));
  openPicker(ImagePickerSourceType::camera, false);
  EXPECT_TRUE(waitFor([&] { return lockedShown(); }));
}

TEST_F(ImagePickerTest, ALibraryPictureIsHandedOverWhole) {
  addPicture("IMG_0001.PNG", 60, 20, Color::rgb(255, 0, 0));
  const auto second = addPicture("IMG_0002.PNG", 30, 50, Color::rgb(0, 255, 0));
  openPicker(ImagePickerSourceType::photoLibrary, false);
  // Tile 1 is waited on as well because each tile loads on its own, and libraryShown checks only
  // tile 0.
  ASSERT_TRUE(waitFor([&] { return libraryShown() && tester.find<PhotoGridView>()->tile(1)->hasPicture(); }));
  tester.writeScreenshotNamed("image-picker-library");
  tapTile(1);
  ASSERT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
  EXPECT_EQ(outcome->picked->file, second);
  // Without editing, the original comes back at its full 30 x 50 size and no edited image is made.
  EXPECT_EQ(outcome->picked->originalImage->pixelWidth(), 30);
  EXPECT_EQ(outcome->picked->originalImage->pixelHeight(), 50);
  EXPECT_EQ(outcome->picked->editedImage, nullptr);
}

TEST_F(ImagePickerTest, AFileThatNoLongerReadsAsAPictureSaysSoAndPicksNothing) {
  addPicture("IMG_0001.PNG", 60, 20, Color::rgb(255, 0, 0));
  const auto broken = addPicture("IMG_0002.PNG", 30, 50, Color::rgb(0, 255, 0));
  openPicker(ImagePickerSourceType::photoLibrary, false);
  ASSERT_TRUE(waitFor([&] { return libraryShown() && tester.find<PhotoGridView>()->tile(1)->hasPicture(); }));
  // The file is overwritten after its tile has drawn, so the tile still looks fine but the file no
  // longer decodes when picked.
  ASSERT_TRUE(writeFileAtomically(broken, std::string_view("not a picture any more")).ok());
  tapTile(1);
  EXPECT_TRUE(waitFor([&] { return tester.viewWithText(ImagePickerController::unreadablePictureMessage) != nullptr; }));
  // The failed pick reports nothing to the delegate, and the next check shows the picker still
  // accepts tile 0 afterwards.
  EXPECT_FALSE(outcome->picked.has_value());
  tapTile(0);
  EXPECT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
}

// Left half red, right half blue: where the square sits shows in the colours it keeps.
TEST_F(ImagePickerTest, EditingKeepsTheSquareThePersonPlaced) {
  // A square of 100 centred on 200 x 100 covers source x 50 to 150, so its x 10 is source x 60
  // (red) and its x 90 is source x 140 (blue).
  addPicture("IMG_0001.PNG", 200, 100, Color::rgb(255, 0, 0), Color::rgb(0, 0, 255));
  openPicker(ImagePickerSourceType::photoLibrary, true);
  tapTile(0);
  ASSERT_TRUE(waitFor([&] { return tester.find<PhotoReviewView>() != nullptr; }));
  tester.writeScreenshotNamed("image-picker-crop");

  // With editing on, a tapped tile goes to the review screen, and this label commits the square
  // shown there.
  ASSERT_TRUE(tester.tapText("选取"));
  ASSERT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
  const auto& centred = *outcome->picked->editedImage;
  EXPECT_EQ(centred.pixelWidth(), 100);
  EXPECT_EQ(centred.pixelHeight(), 100);
  EXPECT_EQ(centred.pixel(10, 50), Color::rgb(255, 0, 0));
  EXPECT_EQ(centred.pixel(90, 50), Color::rgb(0, 0, 255));
  // The original keeps the full 200 width while the edited image is the square.
  EXPECT_EQ(outcome->picked->originalImage->pixelWidth(), 200);

  // Clearing the result makes the wait below see only the second pick.
  outcome->picked.reset();
  const auto review = tester.find<PhotoReviewView>();
  // Dragging 300 points left goes past the end of the travel, and the position stops at 0. The
  // square then covers x 0 to 100, all red, so its x 90 is red too.
  ASSERT_TRUE(tester.drag(*review, {-300, 0}));
  EXPECT_DOUBLE_EQ(review->cropPosition(), 0);
  ASSERT_TRUE(tester.tapText("选取"));
  ASSERT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
  EXPECT_EQ(outcome->picked->editedImage->pixel(90, 50), Color::rgb(255, 0, 0));
}

// The camera takes a picture at cameraPixelWidth x cameraPixelHeight and never has a file. With
// editing, the square's side equals the camera width in both directions. The review screen's
// commit label differs between the two modes.
TEST_F(ImagePickerTest, TheCameraTakesAPictureOfTheScene) {
  for (const bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editing" : "whole");
    auto picker = openPicker(ImagePickerSourceType::camera, editing);
    ASSERT_TRUE(waitFor([&] { return cameraShown(); }));
    if (!editing) tester.writeScreenshotNamed("image-picker-camera");
    ASSERT_TRUE(tester.tap(*tester.viewWithTag(ImagePickerController::shutterButtonTag)));
    ASSERT_TRUE(waitFor([&] { return tester.find<PhotoReviewView>() != nullptr; }));
    ASSERT_TRUE(tester.tapText(editing ? "选取" : "使用照片"));
    ASSERT_TRUE(waitFor([&] { return outcome->picked.has_value(); }));
    const auto& original = *outcome->picked->originalImage;
    EXPECT_EQ(original.pixelWidth(), ImagePickerController::cameraPixelWidth);
    EXPECT_EQ(original.pixelHeight(), ImagePickerController::cameraPixelHeight);
    EXPECT_TRUE(outcome->picked->file.empty());
    if (editing) {
      EXPECT_EQ(outcome->picked->editedImage->pixelWidth(), ImagePickerController::cameraPixelWidth);
      EXPECT_EQ(outcome->picked->editedImage->pixelHeight(), ImagePickerController::cameraPixelWidth);
    } else {
      EXPECT_EQ(outcome->picked->editedImage, nullptr);
    }
    // The same outcome serves both passes, so the picker is dismissed and the result cleared
    // before the second.
    presenter->dismissViewController(false);
    tester.settle();
    outcome->picked.reset();
  }
}

// The retake label leaves the review screen for the shutter again without finishing or cancelling.
TEST_F(ImagePickerTest, RetakingReturnsToTheCamera) {
  openPicker(ImagePickerSourceType::camera, false);
  ASSERT_TRUE(waitFor([&] { return cameraShown(); }));
  ASSERT_TRUE(tester.tap(*tester.viewWithTag(ImagePickerController::shutterButtonTag)));
  ASSERT_TRUE(waitFor([&] { return tester.find<PhotoReviewView>() != nullptr; }));
  ASSERT_TRUE(tester.tapText("重拍"));
  EXPECT_TRUE(waitFor([&] { return cameraShown(); }));
  EXPECT_FALSE(outcome->picked.has_value());
  EXPECT_EQ(outcome->cancels, 0);
}

}  // namespace
}  // namespace kit

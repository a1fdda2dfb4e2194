/*
 * Tests PhotoPicking, which keeps up to a set number of photos for a form and calls its change
 * block on each add or setPhotos. offer shows the source sheet on the form, or an alert when the
 * form is full. The library source presents a MultiPhotoPickerController that allows only the
 * remaining count; its results join the photos and close it, while results from another picker are
 * ignored. A denied library is reported by an alert first or left to the picker, according to
 * Refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetsTest.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/MultiPhotoPickerController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/photos/MediaAccess.h"
#include "widgets/PhotoPicking.h"

namespace widgets_test {
namespace {

// The sheet's slide and a screen's presentation, with room to spare.
constexpr double kSettle = 1;

class PhotoPickingTest : public WidgetsTest {
 protected:
  PhotoPickingTest() { openForm(); }
  // Resets the media access status a test set, so a denial does not carry into the next test.
  ~PhotoPickingTest() override { kit::MediaAccess::reset(); }

  void openForm() {
    form = std::make_shared<kit::ViewController>();
    screen.window->setRootContent(form);
    screen.tester.settle();
  }
  std::shared_ptr<PhotoPicking> makePicking(std::size_t most, PhotoPicking::Refusal refusal) {
    // The change block only counts calls.
    return std::make_shared<PhotoPicking>(most, refusal, [this] { ++changes; });
  }
  static PhotoPicking::Photos photos(std::size_t count) {
    return PhotoPicking::Photos(count, kit::Image::named("g_img_add"));
  }
  // Offers the sources and picks the library.
  void pickFromLibrary(PhotoPicking& picking) {
    picking.offer(*form);
    screen.advance(kSettle);
    ASSERT_TRUE(screen.tester.tapText(PhotoPicking::fromLibraryTitle));
    screen.advance(kSettle);
  }
  std::shared_ptr<kit::MultiPhotoPickerController> openPicker() {
    return std::dynamic_pointer_cast<kit::MultiPhotoPickerController>(form->presentedViewController());
  }
  std::shared_ptr<kit::AlertView> alert() { return screen.tester.find<kit::AlertView>(); }

  std::shared_ptr<kit::ViewController> form;
  int changes = 0;
};

TEST_F(PhotoPickingTest, TakesPhotosUpToTheLimitLeavingOutMissingOnes) {
  const auto picking = makePicking(3, PhotoPicking::Refusal::alertFirst);
  // The null image is left out, so two of the three are kept.
  picking->add({photos(1)[0], nullptr, photos(1)[0]});
  EXPECT_EQ(picking->photos().size(), 2u);
  // Only one of the five fits under the limit of 3.
  picking->add(photos(5));
  EXPECT_EQ(picking->photos().size(), 3u);
  EXPECT_TRUE(picking->isFull());
  picking->setPhotos(photos(1));
  EXPECT_EQ(picking->photos().size(), 1u);
  // One change per add or setPhotos call, however many photos each took.
  EXPECT_EQ(changes, 3);
}

TEST_F(PhotoPickingTest, AFullFormSaysSoAndOffersNoSource) {
  const auto picking = makePicking(2, PhotoPicking::Refusal::alertFirst);
  picking->add(photos(2));
  picking->offer(*form);
  screen.advance(kSettle);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), PhotoPicking::tooManyPhotosMessage);
  EXPECT_FALSE(screen.tester.viewWithText(PhotoPicking::fromLibraryTitle));
}

// The library's picker offers what is left; its photos join the form's and it closes. Another
// picker's outcome is not this form's.
TEST_F(PhotoPickingTest, PickedPhotosJoinAndThePickerCloses) {
  const auto picking = makePicking(9, PhotoPicking::Refusal::alertFirst);
  picking->add(photos(5));
  ASSERT_NO_FATAL_FAILURE(pickFromLibrary(*picking));
  const auto picker = openPicker();
  ASSERT_TRUE(picker);
  // 9 allowed minus 5 held leaves 4.
  EXPECT_EQ(picker->maximumNumberOfSelection(), 4);

  kit::MultiPhotoPickerController other(4);
  // A picker the form never opened, so its photos are ignored.
  picking->multiPhotoPickerControllerDidFinishPicking(other, {{"a.png", photos(1)[0]}});
  EXPECT_EQ(picking->photos().size(), 5u);

  picking->multiPhotoPickerControllerDidFinishPicking(*picker, {{"a.png", photos(1)[0]}, {"b.png", photos(1)[0]}});
  screen.advance(kSettle);
  // 5 plus the 2 picked.
  EXPECT_EQ(picking->photos().size(), 7u);
  EXPECT_FALSE(form->presentedViewController());
}

// A refused library is told in an alert before any picker opens, or left to the picker, which
// shows why it offers nothing.
TEST_F(PhotoPickingTest, ARefusedLibraryIsToldFirstOrLeftToThePicker) {
  struct Case {
    PhotoPicking::Refusal refusal;
    bool opensPicker;
  };
  for (const auto& c :
       std::vector<Case>{{PhotoPicking::Refusal::alertFirst, false}, {PhotoPicking::Refusal::leftToPicker, true}}) {
    SCOPED_TRACE(c.opensPicker);
    // A fresh form for each case, so nothing presented in the last case remains.
    openForm();
    kit::MediaAccess::setStatus(kit::MediaKind::photoLibrary, kit::AuthorizationStatus::denied);
    const auto picking = makePicking(9, c.refusal);
    ASSERT_NO_FATAL_FAILURE(pickFromLibrary(*picking));
    EXPECT_EQ(openPicker() != nullptr, c.opensPicker);
    const auto shown = alert();
    EXPECT_EQ(shown != nullptr, !c.opensPicker);
    if (shown) {
      EXPECT_EQ(shown->message(), PhotoPicking::libraryDeniedMessage);
      // Dismissed so the alert does not linger into the next case.
      shown->dismissWithClickedButtonIndex(0, false);
    }
  }
}

}  // namespace
}  // namespace widgets_test

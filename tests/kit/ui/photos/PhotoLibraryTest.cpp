/*
 * Checks saving to and listing the photo library, together with the square-crop helper and the
 * generated camera scene. Saves run asynchronously and report a Result to a callback, so tests
 * wait on the run loop until every callback has come in. Saved flattens each Result into either a
 * file or an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/CameraScene.h"
#include "kit/ui/photos/SquareCrop.h"
#include "tests/kit/ui/photos/PhotosFixture.h"

namespace kit {
namespace {

using PhotoLibraryTest = PhotosTest;

struct Saved {
  std::filesystem::path file;
  std::optional<Error> error;
};

// Saves take the next number after the highest one in the roll, pictures and videos alike: 0008
// for the image, then 0009 for the video. The listing keeps the PNG and JPG and leaves out the
// MP4.
TEST_F(PhotoLibraryTest, SavesAreNumberedAfterTheLastAndOnlyPicturesAreListed) {
  addPicture("IMG_0007.PNG", 10, 10, Color::rgb(255, 0, 0));
  const auto video = home.folder() / "clip.mp4";
  std::ofstream(video) << "not really a movie";

  std::vector<Saved> saves;
  const auto record = [&](const Result<std::filesystem::path>& saved) {
    // A successful save keeps its path with no error; a failure keeps the error with an empty
    // path.
    saves.push_back(saved ? Saved{*saved, {}} : Saved{{}, saved.error()});
  };
  PhotoLibrary::saveImage(Image::filled(Color::rgb(0, 255, 0), {8, 6}), record);
  PhotoLibrary::saveVideo(video, record);
  ASSERT_TRUE(waitFor([&] { return saves.size() == 2; }));

  const auto folder = PhotoLibrary::folder();
  EXPECT_EQ(saves[0].file, folder / "IMG_0008.JPG");
  EXPECT_EQ(saves[1].file, folder / "IMG_0009.MP4");
  EXPECT_FALSE(saves[0].error);
  EXPECT_EQ(Image::fromFile(saves[0].file.string())->pixelWidth(), 8);
  EXPECT_EQ(readFile(saves[1].file), readFile(video));
  EXPECT_EQ(PhotoLibrary::pictures(folder),
            (std::vector<std::filesystem::path>{folder / "IMG_0007.PNG", folder / "IMG_0008.JPG"}));
}

// Saving a video whose source does not exist reports an error with an empty path and leaves the
// library folder empty.
TEST_F(PhotoLibraryTest, AFailedSaveSaysSoAndLeavesNothing) {
  std::optional<Saved> saved;
  PhotoLibrary::saveVideo(home.folder() / "missing.mp4", [&](const Result<std::filesystem::path>& result) {
    saved = result ? Saved{*result, {}} : Saved{{}, result.error()};
  });
  ASSERT_TRUE(waitFor([&] { return saved.has_value(); }));
  EXPECT_TRUE(saved->error);
  EXPECT_TRUE(saved->file.empty());
  EXPECT_TRUE(std::filesystem::is_empty(PhotoLibrary::folder()));
}

TEST(SquareCropTest, TheSquareSlidesAlongTheLongerSide) {
  struct Case {
    int width, height;
    double position;
    Rect expected;
  };
  // The side is the shorter dimension, and the position slides it along the spare length of the
  // longer one. For 100 x 300 at 0.5, the spare 200 gives y 100; positions past 0 or 1 stop at the
  // ends; a zero dimension gives an empty rect.
  const Case cases[] = {
      {200, 100, 0.5, {50, 0, 100, 100}}, {200, 100, 0, {0, 0, 100, 100}},
      {200, 100, 1, {100, 0, 100, 100}},  {100, 300, 0.5, {0, 100, 100, 100}},
      {100, 300, 7, {0, 200, 100, 100}},  {100, 300, -1, {0, 0, 100, 100}},
      {64, 64, 0.3, {0, 0, 64, 64}},      {0, 10, 0.5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.position));
    EXPECT_EQ(squareCropRect(c.width, c.height, c.position), c.expected);
  }
}

TEST(CameraSceneTest, TheSceneShowsTheTimeItWasTaken) {
  const auto first = CameraScene::image({120, 90}, 1'500'000'000);
  const auto later = CameraScene::image({120, 90}, 1'500'000'001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelWidth(), 120);
  EXPECT_EQ(first->pixelHeight(), 90);
  // Scenes made one second apart differ in their PNG bytes, and a zero width yields no image.
  EXPECT_NE(first->pngData(), later->pngData());
  EXPECT_EQ(CameraScene::image({0, 90}, 0), nullptr);
}

}  // namespace
}  // namespace kit

/*
 * Tests the in-process video recorder on a headless window: open presents the recorder screen with
 * the given options, tapping the record title starts a take, the finish button enables only after
 * the minimum length, and a take stops by itself at the maximum. Every answer comes through the
 * callback, counted in answers and kept in answer. A sample-backed recorder answers fresh copies
 * of the bundled clip and still in the recordings folder, a scene-backed one answers a real
 * encoded clip checked with a decoder, and cancel answers nullopt with no files. The last test
 * calls recording sources directly to check their failure descriptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Image.h"
#include "kit/media/VideoDecoder.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/ViewController.h"
#include "services/videorecorder/InProcessVideoRecorder.h"
#include "services/videorecorder/SampleRecordingSource.h"
#include "services/videorecorder/SceneRecordingSource.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

// The bundled clip and still; sample-backed answers must match these files byte for byte.
RecorderSample bundledSample() {
  const auto folder = kit::Bundle::resourcePath() / "services";
  return {folder / "recorder_sample_clip.mp4", folder / "recorder_sample_still.jpg"};
}

// A screen on a headless window that opens the recorder, which keeps its recordings in a fresh
// folder.
class VideoRecorderTest : public ::testing::Test {
 protected:
  VideoRecorderTest() {
    tester.window().setRootContent(presenter);
    tester.settle();
  }

  void open(VideoRecorderOptions options = {}) {
    // Counting answers lets tests check the callback ran exactly once per take.
    recorder->record(*presenter, options, [this](const std::optional<RecordedVideo>& video) {
      ++answers;
      answer = video;
    });
    // Runs for the presentation transition so the recorder screen is on the window before any tap.
    tester.runFor(kit::ViewController::transitionDuration);
  }
  // The answer comes once the screen has gone and the files are written.
  bool waitForAnswer(double seconds = 10) {
    // The dismissal transition runs first; then the run loop runs until an answer arrives,
    // returning false on timeout.
    tester.runFor(kit::ViewController::transitionDuration);
    return kit::RunLoop::main().runUntil([&] { return answers > 0; }, seconds);
  }
  std::shared_ptr<kit::Button> recordButton(const std::string& title) {
    // Null when no view shows that title or the view is not a Button.
    return std::dynamic_pointer_cast<kit::Button>(tester.viewWithText(title));
  }
  std::vector<std::filesystem::path> recordings() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code overload makes a missing recordings folder give an empty list instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(temp / "recordings", error))
      files.push_back(entry.path());
    return files;
  }

  kit::UiTester tester;
  test_support::TempFolder temp;
  std::shared_ptr<kit::ViewController> presenter = std::make_shared<kit::ViewController>();
  std::shared_ptr<InProcessVideoRecorder> recorder =
      std::make_shared<InProcessVideoRecorder>(bundledSample(), temp / "recordings");
  int answers = 0;
  std::optional<RecordedVideo> answer;
};

TEST_F(VideoRecorderTest, FinishingAfterTheMinimumAnswersFreshCopiesOfTheSample) {
  std::vector<RecordedVideo> videos;
  // Two takes on one recorder, so each answer can be checked for fresh file paths.
  for (int take = 0; take < 2; ++take) {
    answers = 0;
    open({2, 15, 2'000'000, kit::Bundle::resourcePath() / "services" / "recorder_music.wav"});
    ASSERT_NE(tester.viewWithText("♪ recorder_music"), nullptr);
    ASSERT_TRUE(tester.tapText("录制"));
    auto finish = recordButton("完成");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->isEnabled()) << "not before the minimum";
    // 1.9 s is still under the 2 s minimum; the further 0.2 s reaches 2.1 s and enables the
    // button.
    tester.runFor(1.9);
    EXPECT_FALSE(finish->isEnabled());
    tester.runFor(0.2);
    EXPECT_TRUE(finish->isEnabled());
    EXPECT_NE(tester.viewWithText("00:02 / 00:15"), nullptr);

    ASSERT_TRUE(tester.tap(*finish));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(kit::readFile(answer->videoPath), kit::readFile(bundledSample().clip));
    EXPECT_EQ(kit::readFile(answer->stillImagePath), kit::readFile(bundledSample().still));
    EXPECT_EQ(answer->videoPath.parent_path(), temp / "recordings");
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    videos.push_back(*answer);
  }
  // Each take must answer new files rather than reuse the previous paths.
  EXPECT_NE(videos[0].videoPath, videos[1].videoPath);
  EXPECT_NE(videos[0].stillImagePath, videos[1].stillImagePath);
}

TEST_F(VideoRecorderTest, RecordingStopsByItselfAtTheMaximum) {
  open();
  ASSERT_TRUE(tester.tapText("录制"));
  // 14.9 s is short of the 15 s maximum, so no answer yet; 0.2 s more passes it and the take ends
  // by itself.
  tester.runFor(14.9);
  EXPECT_EQ(answers, 0);
  tester.runFor(0.2);
  ASSERT_TRUE(waitForAnswer());
  EXPECT_TRUE(answer.has_value());
}

TEST_F(VideoRecorderTest, CancelAnswersNothingAndKeepsNoFile) {
  for (bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "while recording" : "before recording");
    answers = 0;
    open();
    if (recording) {
      ASSERT_TRUE(tester.tapText("录制"));
    }
    ASSERT_TRUE(tester.tapText("取消"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
  }
  EXPECT_TRUE(recordings().empty());
}

TEST_F(VideoRecorderTest, ASceneRecordingIsARealClipOfTheLengthHeldWithItsFirstFrameAsStill) {
  constexpr kit::Size kScene{240, 160};
  // Swaps in a recorder whose frames are drawn at 240 by 160, so the clip is encoded rather than
  // copied.
  recorder = std::make_shared<InProcessVideoRecorder>(drawnCameraScene(kScene), temp / "recordings");
  struct Case {
    double held;  // seconds before "完成"; past the maximum the take stops by itself
    double expectedLength;
  };
  // Held 2.1 and 4.5 s then finished; held 16 s passes the 15 s maximum, finish is not tapped and
  // the clip is 15 s long.
  for (const Case& c : {Case{2.1, 2.1}, Case{4.5, 4.5}, Case{16, 15}}) {
    SCOPED_TRACE("held " + std::to_string(c.held) + " s");
    answers = 0;
    open({2, 15, 500'000, {}});
    ASSERT_TRUE(tester.tapText("录制"));
    tester.runFor(c.held);
    if (auto finish = recordButton("完成"); finish && c.held < 15) {
      ASSERT_TRUE(tester.tap(*finish));
    }
    // A longer wait allows for encoding the clip.
    ASSERT_TRUE(waitForAnswer(120));
    ASSERT_TRUE(answer.has_value());

    auto decoder = kit::media::VideoDecoder::open(answer->videoPath.string());
    ASSERT_TRUE(decoder) << decoder.error();
    // Duration must match the held time within 0.1 s.
    EXPECT_NEAR((*decoder)->duration(), c.expectedLength, 0.1);
    EXPECT_EQ((*decoder)->width(), kScene.width);
    EXPECT_EQ((*decoder)->height(), kScene.height);
    auto first = (*decoder)->nextFrame();
    ASSERT_TRUE(first && first->has_value());
    auto still = kit::Image::fromFile(answer->stillImagePath.string());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->pixelWidth(), kScene.width);
    // The still and the first decoded frame are compared at one pixel, red and blue within 12
    // levels, so exact equality is not required.
    const auto stillCentre = still->pixel(20, 20);
    const auto frameCentre = (*first)->image->pixel(20, 20);
    EXPECT_NEAR(stillCentre.red, frameCentre.red, 12);
    EXPECT_NEAR(stillCentre.blue, frameCentre.blue, 12);
  }
  // Three takes, each leaving a clip and a still: six files.
  EXPECT_EQ(recordings().size(), 6u) << "a clip and a still for each take";
}

TEST_F(VideoRecorderTest, InitializationNeedsTheSample) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "sample present" : "sample missing");
    auto tried = std::make_shared<InProcessVideoRecorder>(
        present ? bundledSample() : RecorderSample{temp / "none.mp4", temp / "none.jpg"}, temp / "recordings");
    std::vector<std::string> outcomes;
    tried->setDebugLogEnabled(false);
    tried->initialize([&](const kit::Result<void>& ready) { outcomes.push_back(ready ? "ready" : "failed"); });
    // initialize answers later, not inside the call; after settling exactly one outcome must be
    // there.
    EXPECT_TRUE(outcomes.empty());
    tester.settle();
    EXPECT_EQ(outcomes, std::vector<std::string>{present ? "ready" : "failed"});
  }
}

}  // namespace
// Calls keep directly on each source with a 1-second take; each must fail in the video recorder
// domain with a non-empty description that starts with reasonStart. rfind from position 0 returns
// 0 only for a prefix, and an empty prefix always matches, so the missing-sample case checks only
// that a description exists.
TEST(RecordingSourceTest, ATakeThatCannotBeKeptSaysWhyAndLeavesNoFile) {
  test_support::TempFolder temp;
  // A regular file where a folder is needed makes the no-folder case fail.
  ASSERT_TRUE(kit::writeFileAtomically(temp / "a file", std::string_view("where a folder should be")).ok());
  const auto scene = drawnCameraScene({16, 16});
  const auto noPicture = [](double) { return std::shared_ptr<kit::Image>(); };
  // Gives a picture only at time 0, so the take starts but its pictures stop after the first.
  const auto firstPictureOnly = [scene](double seconds) { return seconds == 0 ? scene(0) : nullptr; };
  struct Case {
    const char* name;
    std::shared_ptr<RecordingSource> source;
    std::filesystem::path folder;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"no first picture", std::make_shared<SceneRecordingSource>(noPicture), temp / "takes",
       "The camera gave no picture."},
      {"pictures stop", std::make_shared<SceneRecordingSource>(firstPictureOnly), temp / "takes",
       "The camera gave no picture."},
      {"sample missing", std::make_shared<SampleRecordingSource>(RecorderSample{temp / "none.mp4", temp / "none.jpg"}),
       temp / "takes", ""},
      {"no folder", std::make_shared<SampleRecordingSource>(bundledSample()), temp / "a file" / "takes",
       "no folder for recordings: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto kept = c.source->keep(1, c.folder, {});
    ASSERT_FALSE(kept.ok());
    EXPECT_EQ(kept.error().domain, kVideoRecorderErrorDomain);
    EXPECT_FALSE(kept.error().description.empty());
    EXPECT_EQ(kept.error().description.rfind(c.reasonStart, 0), 0u) << kept.error().description;
  }
  std::error_code error;
  // The takes folder must be empty or absent; the error_code overload keeps a missing folder from
  // throwing.
  EXPECT_TRUE(std::filesystem::is_empty(temp / "takes", error) || !std::filesystem::exists(temp / "takes"));
}

}  // namespace services

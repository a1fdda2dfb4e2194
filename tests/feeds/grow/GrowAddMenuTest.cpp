/*
 * Tests the growth feed's add menu. The feed's add button shows a menu view (cView) whose buttons,
 * picked by tag, open either the record composer (GrowSendVC) or the video recorder held by the
 * app context. A ScriptedRecorder takes the recorder's place and answers each record call at once.
 * SetUp scripts the growth list and kid-info replies, puts the feed in a navigation controller and
 * waits for the first load, so each test starts with record 30 listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/context/AppContext.h"
#include "feeds/grow/GrowSendVC.h"
#include "feeds/grow/GrowViewController.h"
#include "kit/data/Row.h"
#include "kit/foundation/Error.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "services/VideoRecorder.h"
#include "tests/feeds/SignedInFeedTest.h"
#include "widgets/XMTextView.h"

namespace {

// Finishes every recording at once with the video it is given, or as cancelled without one.
class ScriptedRecorder : public services::VideoRecorder {
 public:
  void setDebugLogEnabled(bool) override {}
  void initialize(std::function<void(const kit::Result<void>&)> completion) override { completion({}); }
  // The options are kept for the test, and the completion runs inside record itself, so the feed
  // reacts before choose() advances any time.
  void record(kit::ViewController&, const services::VideoRecorderOptions& options, Completion completion) override {
    asked = options;
    completion(video);
  }

  std::optional<services::RecordedVideo> video;
  std::optional<services::VideoRecorderOptions> asked;
};

class GrowAddMenuTest : public SignedInFeedTest {
 protected:
  void SetUp() override {
    SignedInFeedTest::SetUp();
    recorder = std::make_shared<ScriptedRecorder>();
    fakeContext->context().videoRecorder = recorder;
    school->script("/Grow/lists",
                   {{"state", 200}, {"data", {{{"id", 30}, {"add_time", "2026-12-01"}, {"content", "旧记录"}}}}});
    school->script("/User/kidinfo", kit::Value{{"state", 200}, {"data", {{"name", "小明"}, {"sex", "1"}}}});
    feed = std::make_shared<GrowViewController>();
    navigation = kit::NavigationController::withRootViewController(feed);
    tester->window().setRootContent(navigation);
    tester->settle();
    ASSERT_TRUE(waitForReplies());
  }
  void releaseScreen() override { feed.reset(); }

  // Opens the menu, waits a second for it, taps the button with the tag and checks that the menu
  // hides. It then waits out a push so a composer would be on top.
  void choose(int tag) {
    feed->clickAddGrow();
    advance(1);
    ASSERT_FALSE(feed->cView()->isHidden());
    // Among the menu's buttons: the overlay and its own image view have tag 0 too.
    const auto& views = feed->cView()->subviews();
    const auto button = std::find_if(views.begin(), views.end(), [tag](const auto& view) {
      return view->tag() == tag && std::dynamic_pointer_cast<kit::Button>(view);
    });
    ASSERT_NE(button, views.end());
    ASSERT_TRUE(tester->tap(**button));
    advance(1);
    EXPECT_TRUE(feed->cView()->isHidden());
    advance(kit::ViewController::transitionDuration);
  }
  std::shared_ptr<GrowSendVC> composer() {
    return std::dynamic_pointer_cast<GrowSendVC>(navigation->topViewController());
  }

  std::shared_ptr<ScriptedRecorder> recorder;
  std::shared_ptr<GrowViewController> feed;
};

TEST_F(GrowAddMenuTest, APhotoRecordOpensTheComposerAndTheSentRecordShowsOnTop) {
  choose(GrowViewController::photoRecordTag);
  const auto form = composer();
  ASSERT_TRUE(form);
  // Flag 0 is the photo composer; the video path below gives 1.
  EXPECT_EQ(form->flag(), 0);

  school->script(
      "/Grow/addGrow",
      {{"state", 200}, {"data_s", {{"id", 31}, {"add_time", "2026-12-14 08:30:00"}, {"content", "新记录"}}}});
  form->txContent()->setText("新记录");
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->topViewController(), feed);
  ASSERT_EQ(feed->datalist().size(), 2u);
  EXPECT_EQ(feed->datalist().front()->integer("id"), 31);
}

TEST_F(GrowAddMenuTest, AFinishedRecordingOpensAVideoComposerAndACancelledOneNothing) {
  choose(GrowViewController::videoRecordTag);
  ASSERT_TRUE(recorder->asked);
  // The options asked of the recorder, including a music track file that must exist on disk.
  EXPECT_EQ(recorder->asked->minimumDuration, 2);
  EXPECT_EQ(recorder->asked->maximumDuration, 15);
  EXPECT_EQ(recorder->asked->bitRate, 2'000'000);
  EXPECT_TRUE(std::filesystem::exists(recorder->asked->musicTrack));
  // With no video preset the recording counts as cancelled and nothing is pushed.
  EXPECT_EQ(navigation->topViewController(), feed);

  recorder->video = services::RecordedVideo{"/tmp/clip.mp4", "/tmp/clip.jpg"};
  choose(GrowViewController::videoRecordTag);
  const auto form = composer();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->flag(), 1);
  // The recorded video and its cover image are handed to the composer.
  EXPECT_EQ(form->videoPath(), "/tmp/clip.mp4");
  EXPECT_EQ(form->imgPath(), "/tmp/clip.jpg");
}

TEST_F(GrowAddMenuTest, TheMenuAsAPicture) {
  feed->clickAddGrow();
  advance(1);
  // A non-empty result means the screenshot was written.
  EXPECT_FALSE(tester->writeScreenshotNamed("GrowAddMenu").empty());
}

}  // namespace

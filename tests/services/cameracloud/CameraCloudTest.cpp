/*
 * Tests InProcessCameraCloud, a camera service run in the test's own process, whose cameras are
 * set with a serial, an id and an online flag. A player is created for a camera id, given a
 * delegate, a video level and a view, and then started. The start is carried out on the run loop,
 * so messages, failures and the pattern view appear only once the tester settles. An online camera
 * shows a CameraTestPatternView that fills the player area, with bars that move over time. An
 * offline or unknown camera, or a missing token, fails with the cloud's error code. cameraInfo
 * answers each serial through the loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "kit/testing/UiTester.h"
#include "services/CameraCloudError.h"
#include "services/cameracloud/CameraTestPatternView.h"
#include "services/cameracloud/InProcessCameraCloud.h"

namespace services {
namespace {

// Keeps every message code and error the player reports, in order of arrival.
class RecordingPlayerDelegate : public CameraCloudPlayerDelegate {
 public:
  void playerDidReceiveMessage(CameraCloudPlayer&, int code) override { messages.push_back(code); }
  void playerDidFail(CameraCloudPlayer&, const kit::Error& error) override { failures.push_back(error); }
  std::vector<int> messages;
  std::vector<kit::Error> failures;
};

// A cloud with one online and one offline camera, a token set, and a player area on screen.
class CameraCloudTest : public ::testing::Test {
 protected:
  CameraCloudTest() {
    cloud.start("camera-key");
    // Each camera has a serial, which cameraInfo takes, and an id, which createPlayer takes.
    cloud.setCamera("SN-ONLINE", "cam-online", true);
    cloud.setCamera("SN-OFFLINE", "cam-offline", false);
    cloud.setAccessToken("token-1");
    tester.show(playerArea);
  }

  // startRealPlay returning true only means the start was accepted; failures arrive later through
  // the delegate, as the failure test shows.
  std::shared_ptr<CameraCloudPlayer> startPlayer(const std::string& cameraId) {
    auto player = cloud.createPlayer(cameraId);
    player->setDelegate(delegate);
    player->setVideoLevel(2);
    player->setPlayerView(playerArea);
    EXPECT_TRUE(player->startRealPlay());
    return player;
  }
  // The pattern view in the shown hierarchy, or null when nothing plays.
  std::shared_ptr<CameraTestPatternView> pattern() { return tester.find<CameraTestPatternView>(); }
  // Renders a frame and reads one pixel, to tell whether the bars moved.
  kit::Color shownAt(kit::Point point) { return tester.host().drawFrame().colorAt(point); }

  kit::UiTester tester;
  InProcessCameraCloud cloud;
  std::shared_ptr<kit::View> playerArea = std::make_shared<kit::View>(kit::Rect{0, 20, 375, 225});
  std::shared_ptr<RecordingPlayerDelegate> delegate = std::make_shared<RecordingPlayerDelegate>();
};

TEST_F(CameraCloudTest, OnlineCameraPlaysMovingBarsAndSaysSo) {
  auto player = startPlayer("cam-online");
  EXPECT_TRUE(delegate->messages.empty()) << "events arrive on the run loop";
  tester.settle();
  EXPECT_EQ(delegate->messages, std::vector<int>{static_cast<int>(CameraCloudMessage::realPlayStarted)});
  EXPECT_TRUE(delegate->failures.empty());
  ASSERT_NE(pattern(), nullptr);
  // The pattern fills its host, so its frame matches the area's bounds.
  EXPECT_EQ(pattern()->frame(), playerArea->bounds());

  const kit::Point probe{20, 100};
  const kit::Color before = shownAt(probe);
  // One second of run loop advances the pattern's phase to at least 9, and the pixel at the probe
  // changes.
  tester.runFor(1);
  EXPECT_GE(pattern()->phase(), 9);
  EXPECT_NE(shownAt(probe), before) << "the bars move";

  // Stopping removes the pattern at once. After the release, startRealPlay refuses, and half a
  // second of loop brings no second message.
  EXPECT_TRUE(player->stopRealPlay());
  EXPECT_EQ(pattern(), nullptr);
  cloud.releasePlayer(player);
  EXPECT_FALSE(player->startRealPlay()) << "a released player plays no more";
  tester.runFor(0.5);
  EXPECT_EQ(delegate->messages.size(), 1u);
}

TEST_F(CameraCloudTest, PlayerFailsWithTheCloudsCode) {
  struct Case {
    std::string cameraId;
    std::string token;
    CameraCloudErrorCode code;
  };
  const std::vector<Case> cases = {
      {"cam-offline", "token-1", CameraCloudErrorCode::cameraOffline},
      {"cam-unknown", "token-1", CameraCloudErrorCode::cameraNotFound},
      {"cam-online", "", CameraCloudErrorCode::accessTokenMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cameraId);
    // A fresh delegate for each case, so the counts start from zero; startPlayer hands the new one
    // to each player.
    delegate = std::make_shared<RecordingPlayerDelegate>();
    // An empty token gives accessTokenMissing even for the online camera.
    cloud.setAccessToken(c.token);
    auto player = startPlayer(c.cameraId);
    tester.settle();
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].code, static_cast<int>(c.code));
    EXPECT_FALSE(delegate->failures[0].description.empty());
    EXPECT_TRUE(delegate->messages.empty());
    EXPECT_EQ(pattern(), nullptr);
    cloud.releasePlayer(player);
  }
}

// A stop or a release before the start was carried out leaves nothing playing and says nothing.
TEST_F(CameraCloudTest, StoppedBeforeStartingPlaysNothing) {
  // Both the stop and the release come before the loop runs, so the queued start finds the player
  // already stopped or released.
  for (bool release : {false, true}) {
    SCOPED_TRACE(release ? "released" : "stopped");
    delegate = std::make_shared<RecordingPlayerDelegate>();
    auto player = startPlayer("cam-online");
    if (release) {
      cloud.releasePlayer(player);
    } else {
      player->stopRealPlay();
    }
    tester.runFor(0.5);
    EXPECT_TRUE(delegate->messages.empty());
    EXPECT_EQ(pattern(), nullptr);
  }
}

TEST_F(CameraCloudTest, CameraInfoTellsWhetherTheCameraIsOnline) {
  std::vector<kit::Result<CameraInfo>> answers;
  // All three requests go out before the loop runs; the answers come back in request order, which
  // the index checks below rely on.
  for (const std::string serial : {"SN-ONLINE", "SN-OFFLINE", "SN-UNKNOWN"}) {
    cloud.cameraInfo(serial, [&](const kit::Result<CameraInfo>& info) { answers.push_back(info); });
  }
  EXPECT_TRUE(answers.empty()) << "answers arrive on the run loop";
  tester.settle();
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_TRUE(answers[0].ok() && answers[1].ok());
  EXPECT_EQ(answers[0]->serialNumber, "SN-ONLINE");
  EXPECT_TRUE(answers[0]->isOnline);
  EXPECT_FALSE(answers[1]->isOnline);
  ASSERT_FALSE(answers[2].ok());
  EXPECT_EQ(answers[2].error().code, static_cast<int>(CameraCloudErrorCode::cameraNotFound));
}

}  // namespace
}  // namespace services

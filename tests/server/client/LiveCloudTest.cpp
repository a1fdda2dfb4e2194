/*
 * Drives NetworkCameraCloud and NetworkCameraPlayer against the test service's camera cloud, whose
 * address comes from the service's settings. Tokens come from the school's /Live requests, and the
 * cloud accepts only tokens the school issued, only for cameras of the caller's class, and only
 * while the login that got them lasts. Cloud answers arrive asynchronously and are awaited with
 * runUntil, while RecordingDelegate collects a player's messages and its failure. A player is used
 * in the order setDelegate, setPlayerView, startRealPlay, then stopRealPlay or a failure, and
 * releasePlayer last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/ui/VideoView.h"
#include "kit/ui/View.h"
#include "services/CameraCloudError.h"
#include "services/cameracloud/NetworkCameraCloud.h"
#include "services/cameracloud/NetworkCameraPlayer.h"
#include "tests/server/client/ClientFixture.h"

namespace client_test {
namespace {

// The classroom camera is online, the offline serial's is not, and the other class's serial is not
// visible to this parent's token.
constexpr const char* kClassroomSerial = "D10000001";
constexpr const char* kOfflineSerial = "D10000003";
constexpr const char* kOtherClassSerial = "D10000004";
constexpr const char* kClassroomCameraId = "c7a1e0f2b3d4";
constexpr const char* kOutdoorCameraId = "c7a1e0f2b3d5";

class RecordingDelegate : public services::CameraCloudPlayerDelegate {
 public:
  // Every message code is kept in order, so a test can check exactly which messages arrived.
  void playerDidReceiveMessage(services::CameraCloudPlayer&, int code) override { messages.push_back(code); }
  // Only the latest failure is kept; a test waits on it becoming set.
  void playerDidFail(services::CameraCloudPlayer&, const kit::Error& error) override { failure = error; }

  std::vector<int> messages;
  std::optional<kit::Error> failure;
};

class LiveCloudTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    cloud =
        std::make_shared<services::NetworkCameraCloud>(service().settingsDocument()["camera_cloud"].value("url", ""));
  }

  kit::Result<services::CameraInfo> info(const std::string& serial) {
    // The answer is held by a shared pointer the callback copies, so a callback that comes after
    // runUntil gives up still writes to live memory.
    auto answer = std::make_shared<std::optional<kit::Result<services::CameraInfo>>>();
    cloud->cameraInfo(serial, [answer](const kit::Result<services::CameraInfo>& info) { answer->emplace(info); });
    EXPECT_TRUE(runUntil([&] { return answer->has_value(); }));
    // When the cloud never answered, a described failure is returned so the caller's checks fail
    // instead of reading an empty optional.
    return answer->value_or(kit::failure(kit::Error::described("test", "the cloud never answered")));
  }

  std::string listsToken() { return post("/Live/lists", kit::Value::object()).reply.value("token", ""); }

  // A token that may play the classroom camera, which is open all day.
  std::string classroomToken() {
    // Camera 1 with live id 101 is the classroom camera, watchable at any hour, so this token
    // works whatever the clock says.
    const auto answer = post("/Live/lookState", {{"id", "1"}, {"live_id", "101"}});
    return answer.reply["data"].value("token", "");
  }

  std::shared_ptr<services::NetworkCameraCloud> cloud;
};

// Both overloads give 0 for success, so a failing assertion prints a plain number either way.
int codeOf(const std::optional<kit::Error>& error) { return error ? error->code : 0; }
int codeOf(const kit::Result<services::CameraInfo>& info) { return info ? 0 : info.error().code; }

TEST_F(LiveCloudTest, TheCloudAnswersOnlyTokensTheSchoolIssuedAndOnlyForTheirCameras) {
  logIn();
  const std::string token = listsToken();

  cloud->setAccessToken(token);
  const auto classroom = info(kClassroomSerial);
  ASSERT_TRUE(classroom.ok()) << codeOf(classroom);
  EXPECT_TRUE(classroom->isOnline);
  const auto offline = info(kOfflineSerial);
  ASSERT_TRUE(offline.ok());
  EXPECT_FALSE(offline->isOnline);
  EXPECT_EQ(codeOf(info(kOtherClassSerial)), static_cast<int>(services::CameraCloudErrorCode::cameraNotFound));

  struct Case {
    std::string name;
    std::string token;
  };
  std::string altered = token;
  // Flipping the last character between '0' and '1' changes exactly one character whatever it was.
  altered.back() = altered.back() == '0' ? '1' : '0';
  // A missing, forged or altered token is reported with the same accessTokenMissing code as one
  // never issued.
  for (const auto& c :
       {Case{"no token", ""}, Case{"forged token", std::string(32, 'a')}, Case{"altered token", altered}}) {
    SCOPED_TRACE(c.name);
    cloud->setAccessToken(c.token);
    EXPECT_EQ(codeOf(info(kClassroomSerial)), static_cast<int>(services::CameraCloudErrorCode::accessTokenMissing));
  }

  // A token lapses with the login it was issued to.
  cloud->setAccessToken(token);
  // The fake clock moves one second past the token lifetime with no real waiting.
  service().clock().advance(ClientService::kTokenLifetimeSeconds + 1);
  EXPECT_EQ(codeOf(info(kClassroomSerial)), static_cast<int>(services::CameraCloudErrorCode::accessTokenMissing));
}

TEST_F(LiveCloudTest, APlayerShowsTheGrantedCamerasLivePictures) {
  logIn();
  cloud->setAccessToken(classroomToken());
  auto view = std::make_shared<kit::View>(kit::Rect{0, 0, 375, 225});
  auto delegate = std::make_shared<RecordingDelegate>();
  auto player = std::dynamic_pointer_cast<services::NetworkCameraPlayer>(cloud->createPlayer(kClassroomCameraId));
  ASSERT_TRUE(player);
  player->setDelegate(delegate);
  // Level 2 is the one whose picture the test expects to be 480 pixels wide.
  player->setVideoLevel(2);
  player->setPlayerView(view);
  ASSERT_TRUE(player->startRealPlay());

  // The wait also ends on a failure, so a refused stream is reported at once instead of after the
  // runUntil limit.
  EXPECT_TRUE(runUntil([&] { return player->framesShown() >= 3 || delegate->failure; }))
      << "frames: " << player->framesShown();
  EXPECT_FALSE(delegate->failure) << codeOf(delegate->failure);
  // A healthy start reports exactly one message, that real play started.
  EXPECT_EQ(delegate->messages, std::vector<int>{static_cast<int>(services::CameraCloudMessage::realPlayStarted)});
  // Playing adds one VideoView to the given view; stopping takes it away again.
  ASSERT_EQ(view->subviews().size(), 1u);
  const auto video = std::dynamic_pointer_cast<kit::VideoView>(view->subviews().front());
  ASSERT_TRUE(video && video->picture());
  EXPECT_EQ(video->picture()->pixelWidth(), 480);

  ASSERT_TRUE(player->stopRealPlay());
  EXPECT_TRUE(view->subviews().empty());
  EXPECT_FALSE(player->isPlaying());
  cloud->releasePlayer(player);
  // A released player cannot be started again.
  EXPECT_FALSE(player->startRealPlay());
}

TEST_F(LiveCloudTest, AStreamEndsOnceItsTokenLapses) {
  logIn();
  cloud->setAccessToken(classroomToken());
  auto view = std::make_shared<kit::View>(kit::Rect{0, 0, 375, 225});
  auto delegate = std::make_shared<RecordingDelegate>();
  auto player = std::dynamic_pointer_cast<services::NetworkCameraPlayer>(cloud->createPlayer(kClassroomCameraId));
  player->setDelegate(delegate);
  player->setPlayerView(view);
  ASSERT_TRUE(player->startRealPlay());
  // At least one frame must arrive before the clock moves, so the failure below comes from the
  // lapse and not from a stream that never began.
  ASSERT_TRUE(runUntil([&] { return player->framesShown() >= 1 || delegate->failure; }));

  service().clock().advance(ClientService::kTokenLifetimeSeconds + 1);  // the login, and so the token, lapse
  EXPECT_TRUE(runUntil([&] { return delegate->failure.has_value(); }));
  EXPECT_EQ(codeOf(delegate->failure), static_cast<int>(services::CameraCloudErrorCode::accessTokenMissing));
  EXPECT_FALSE(player->isPlaying());
  cloud->releasePlayer(player);
}

TEST_F(LiveCloudTest, APlayerReportsTheCloudsRefusal) {
  logIn();
  struct Case {
    std::string name;
    std::string token;
    std::string cameraId;
    services::CameraCloudErrorCode code;
  };
  const std::string token = classroomToken();
  const std::vector<Case> cases = {
      {"forged token", std::string(32, 'f'), kClassroomCameraId, services::CameraCloudErrorCode::accessTokenMissing},
      {"camera not granted", token, kOutdoorCameraId, services::CameraCloudErrorCode::cameraNotFound},
      {"unknown camera", token, "nothing", services::CameraCloudErrorCode::cameraNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud->setAccessToken(c.token);
    auto view = std::make_shared<kit::View>(kit::Rect{0, 0, 375, 225});
    auto delegate = std::make_shared<RecordingDelegate>();
    // A player is made even for an unknown camera and starts without error; the refusal comes
    // later as a delegate failure, with no message and no video view added.
    auto player = cloud->createPlayer(c.cameraId);
    player->setDelegate(delegate);
    player->setPlayerView(view);
    ASSERT_TRUE(player->startRealPlay());
    EXPECT_TRUE(runUntil([&] { return delegate->failure.has_value(); }));
    EXPECT_EQ(codeOf(delegate->failure), static_cast<int>(c.code));
    EXPECT_TRUE(delegate->messages.empty());
    EXPECT_TRUE(view->subviews().empty());
    cloud->releasePlayer(player);
  }
}

}  // namespace
}  // namespace client_test

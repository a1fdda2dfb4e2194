/*
 * Drives LiveViewController against a scripted school server and an in-process camera cloud, from
 * listing cameras to playing and resting them. Choosing a camera asks /Live/lookState for a grant;
 * a grant creates a cloud player with a watch timer, and when the timer ends a rest is recorded in
 * CameraWaitTime. Failures post a report to /live/errorcode. The fixture signs in as user "5" with
 * a store, swaps its RecordingCameraCloud into the context, and presents the screen from a fresh
 * root controller. Helpers wait for scripted replies and settle the UI before checks, and advance
 * moves the clock that the timers use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/PmrNotifications.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "schoolday/live/CameraWaitTime.h"
#include "schoolday/live/LiveCell.h"
#include "schoolday/live/LiveErrorReport.h"
#include "schoolday/live/LivePlayerPanel.h"
#include "schoolday/live/LiveViewController.h"
#include "services/CameraCloudError.h"
#include "services/cameracloud/InProcessCameraCloud.h"
#include "tests/support/ScreenTest.h"

namespace {

// The in-process cloud, remembering which cameras got a player.
class RecordingCameraCloud final : public services::CameraCloud {
 public:
  void start(const std::string& appKey) override { cloud.start(appKey); }
  std::string version() const override { return cloud.version(); }
  void setAccessToken(const std::string& token) override { cloud.setAccessToken(token); }
  void cameraInfo(const std::string& serialNumber, CameraInfoHandler handler) override {
    cloud.cameraInfo(serialNumber, std::move(handler));
  }
  // Records the camera id before handing over, so a test can see which grants actually led to a
  // player.
  std::shared_ptr<services::CameraCloudPlayer> createPlayer(const std::string& cameraId) override {
    playersCreated.push_back(cameraId);
    return cloud.createPlayer(cameraId);
  }
  void releasePlayer(const std::shared_ptr<services::CameraCloudPlayer>& player) override {
    cloud.releasePlayer(player);
  }

  services::InProcessCameraCloud cloud;
  std::vector<std::string> playersCreated;
};

// Every other id is derived from id: "L" + id, "C" + id and "SN" + id. This matches the cloud
// cameras registered in SetUp for ids 1 to 3.
kit::Value liveCamera(const std::string& id, const std::string& name) {
  return {{"id", id},
          {"name", name},
          {"class_name", "大一班"},
          {"live_id", "L" + id},
          {"ys_camera_id", "C" + id},
          {"ys_serial_number", "SN" + id},
          {"ntimelong", "600"},
          {"times", {{{"start_time", "08:00:00"}, {"end_time", "11:30:00"}}}}};
}

// live_msg becomes the prefix of the status shown after a playback error, as the report tests
// check.
kit::Value lists(const std::vector<kit::Value>& cameras) {
  return {{"state", 200}, {"msg", "成功"}, {"live_msg", "直播异常："}, {"token", "CT-list"}, {"data", cameras}};
}

// The default watch time is 30 seconds, short enough to run out under advance.
kit::Value grant(const std::string& timelong = "30") {
  return {{"state", 200}, {"msg", "成功"}, {"data", {{"isCanWatch", 1}, {"timelong", timelong}, {"token", "CT-look"}}}};
}

class LiveViewControllerTest : public test_support::ScreenTest {
 protected:
  LiveViewControllerTest() : ScreenTest("live-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore({{"id", "5"}, {"token", "T-5"}});
    cloud = std::make_shared<RecordingCameraCloud>();
    // Registers serial "SN" + id as cloud camera "C" + id with the third argument true. The list
    // test passes false for a camera that should show as offline.
    for (const char* id : {"1", "2", "3"}) cloud->cloud.setCamera(std::string("SN") + id, std::string("C") + id, true);
    fakeContext->context().cameraCloud = cloud;
    // The error-report endpoint always has a reply, so failures in any test can complete their
    // report.
    school->script("/live/errorcode", {{"state", 200}, {"msg", "成功"}});
    // Starts each test with the idle timer enabled, so displayKeptLit reads true only if the
    // screen itself turned it off.
    kit::Application::shared().setIdleTimerDisabled(false);
  }
  void tearDownScreens() override {
    // The presented screen is released before the root that presents it.
    live.reset();
    root.reset();
  }

  // Presents the screen as the home grid does.
  void present() {
    root = std::make_shared<kit::ViewController>();
    tester->window().setRootContent(root);
    tester->settle();
    live = std::make_shared<LiveViewController>();
    // Presented without animation, so the screen loads its list at once.
    root->presentViewController(live, false);
  }
  // ... and waits for its list.
  void open() {
    present();
    settleReplies();
  }
  void settleReplies() {
    // Fails the test if the scripted replies never arrive, then lets the UI apply them.
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }
  void choose(std::int64_t index) {
    // Each call toggles the camera at index: the first plays, the next pauses.
    live->changePlayStateWithIndex(index);
    settleReplies();
  }
  std::string status() const { return live->panel()->status(); }
  std::string playState(std::size_t index) const { return live->dataArray().at(index).play_state(); }
  bool displayKeptLit() const { return kit::Application::shared().isIdleTimerDisabled(); }

  std::shared_ptr<RecordingCameraCloud> cloud;
  std::shared_ptr<kit::ViewController> root;
  std::shared_ptr<LiveViewController> live;
};

TEST_F(LiveViewControllerTest, TheListIsSortedByNumericIdAndShowsOfflineCameras) {
  // Ids sort by their numeric value, not as text: "2" and "02" are both 2 and keep their reply
  // order, and "10" comes last. The "not a camera" row is dropped.
  school->script("/Live/lists", lists({liveCamera("10", "十号"), liveCamera("2", "二号"), "not a camera",
                                       liveCamera("4", "四号"), liveCamera("02", "零二号")}));
  cloud->cloud.setCamera("SN4", "C4", false);
  open();
  std::vector<std::string> names;
  for (const auto& row : live->dataArray()) names.push_back(row.name());
  EXPECT_EQ(names, (std::vector<std::string>{"二号", "零二号", "四号", "十号"}));  // equal values keep their order
  EXPECT_TRUE(tester->viewWithText("不在线"));
  EXPECT_TRUE(tester->viewWithText("观看时段：08:00~11:30"));
  EXPECT_TRUE(tester->viewWithText("所属班级：大一班"));
}

TEST_F(LiveViewControllerTest, CachedCamerasShowAtOnceAndOnlyAnEmptyListWaitsUnderTheHud) {
  // The stalled reply never answers, so with nothing cached the screen stays empty under the HUD.
  school->script("/Live/lists", test_support::ScriptedReply::stalled());
  present();
  EXPECT_TRUE(live->dataArray().empty());
  EXPECT_TRUE(isHudShowing());
  live.reset();

  // A cached camera saved as playing must appear without waiting for the list, and reset to idle.
  LiveModel::saveLiveData(liveCamera("1", "一号")).setPlay_state(LiveModel::playing);
  kit::Store::defaultStore().saveOrKeepPending();
  // Clears the first screen's HUD so the check below sees only the second screen's.
  kit::ProgressHUD::dismiss();
  present();
  ASSERT_EQ(live->dataArray().size(), 1u);
  EXPECT_EQ(playState(0), LiveModel::idle);  // every camera starts unchosen
  EXPECT_FALSE(isHudShowing());
}

TEST_F(LiveViewControllerTest, AViewingLastsItsWatchTimeThenTheCameraRests) {
  school->script("/Live/lists", lists({liveCamera("1", "教室")}));
  school->script("/Live/lookState", grant("30"));
  open();
  ASSERT_TRUE(tester->tapText("教室"));
  settleReplies();
  ASSERT_EQ(requestCount("/Live/lookState"), 1u);
  // The grant request names both the camera's id and its live_id.
  const auto asked = school->requests("/Live/lookState")[0].form;
  EXPECT_EQ(asked.at("id"), "1");
  EXPECT_EQ(asked.at("live_id"), "L1");
  ASSERT_TRUE(live->player());
  EXPECT_TRUE(live->hasWatchTimer());
  EXPECT_TRUE(displayKeptLit());
  EXPECT_EQ(playState(0), LiveModel::playing);

  // With a 30 s grant, the player is still there at 29 s and gone at 30 s. The camera turns
  // paused, and a 600 s rest from its ntimelong begins.
  advance(29);
  EXPECT_TRUE(live->player());
  advance(1);
  EXPECT_FALSE(live->player());
  EXPECT_EQ(status(), LiveViewController::restText);
  EXPECT_EQ(playState(0), LiveModel::paused);
  EXPECT_FALSE(displayKeptLit());                     // no player, nothing to keep the display lit for
  EXPECT_GE(CameraWaitTime::isCameraTime("1"), 599);  // the rest began a moment ago

  // While the camera rests, choosing it shows the rest text again without asking the server.
  choose(0);  // resting: nothing is asked
  EXPECT_EQ(status(), LiveViewController::restText);
  EXPECT_EQ(requestCount("/Live/lookState"), 1u);
  // Once the 600 s rest is over, choosing the camera asks for a grant again and plays.
  advance(600);
  choose(0);
  EXPECT_EQ(requestCount("/Live/lookState"), 2u);
  EXPECT_TRUE(live->player());
}

TEST_F(LiveViewControllerTest, APauseKeepsThePlayerAndTheWatchTimeRunsOn) {
  school->script("/Live/lists", lists({liveCamera("1", "教室")}));
  school->script("/Live/lookState", grant("30"));
  open();
  choose(0);
  advance(10);
  // A pause keeps the player and shows the tools, but the watch time keeps counting: 20 s later,
  // the full 30 s is used up and the rest starts.
  choose(0);
  EXPECT_EQ(playState(0), LiveModel::paused);
  EXPECT_TRUE(live->panel()->showsTools());
  advance(20);
  EXPECT_FALSE(live->player());
  EXPECT_GE(CameraWaitTime::isCameraTime("1"), 599);  // the rest began a moment ago
}

TEST_F(LiveViewControllerTest, ACameraThatLeavesTheListEndsItsViewingWithoutARest) {
  school->script("/Live/lists", lists({liveCamera("1", "一号"), liveCamera("2", "二号"), liveCamera("3", "三号")}));
  // Two list replies are scripted; the refresh below receives the second, which lacks camera "2".
  school->script("/Live/lists", lists({liveCamera("1", "一号"), liveCamera("3", "三号")}));
  school->script("/Live/lookState", grant());
  open();
  choose(1);
  ASSERT_TRUE(live->player());
  ASSERT_EQ(live->lastPlayIndex(), 1);

  // A pull to refresh reloads the list. The chosen camera has left it, so its player and timer end
  // and no rest is recorded for it.
  kit::RefreshHeader::of(*live->tbView())->beginRefreshing();
  tester->settle();
  settleReplies();
  EXPECT_FALSE(live->player());
  EXPECT_FALSE(live->hasWatchTimer());
  // -1 marks that no camera is chosen.
  EXPECT_EQ(live->lastPlayIndex(), -1);
  EXPECT_EQ(CameraWaitTime::isCameraTime("2"), 0);
  EXPECT_FALSE(displayKeptLit());

  // Indexes outside the two rows are ignored and ask nothing.
  for (const std::int64_t outside : {-1, 2, 7}) live->changePlayStateWithIndex(outside);
  EXPECT_EQ(requestCount("/Live/lookState"), 1u);
  // With no camera chosen, the play button starts the first row, id "1".
  live->clickPlaybtn();  // none chosen: the first camera
  settleReplies();
  ASSERT_EQ(requestCount("/Live/lookState"), 2u);
  EXPECT_EQ(school->requests("/Live/lookState")[1].form.at("id"), "1");
}

TEST_F(LiveViewControllerTest, OnlyTheGrantForTheCameraStillChosenStartsAPlayer) {
  school->script("/Live/lists", lists({liveCamera("1", "一号"), liveCamera("2", "二号")}));
  school->script("/Live/lookState", grant());
  open();
  live->changePlayStateWithIndex(0);
  // Both grant requests go out, but only the grant for camera 2, chosen last, creates a player.
  // Camera 1 stays idle.
  live->changePlayStateWithIndex(1);  // before the first grant arrives
  settleReplies();
  EXPECT_EQ(requestCount("/Live/lookState"), 2u);
  EXPECT_EQ(cloud->playersCreated, (std::vector<std::string>{"C2"}));
  EXPECT_EQ(playState(0), LiveModel::idle);
  EXPECT_EQ(playState(1), LiveModel::playing);
}

TEST_F(LiveViewControllerTest, AGrantArrivingAfterTheScreenLeftStartsNoPlayer) {
  school->script("/Live/lists", lists({liveCamera("1", "一号")}));
  school->script("/Live/lookState", grant());
  open();
  live->changePlayStateWithIndex(0);
  // Leaving before the grant arrives must not start a player. The advance lets the dismissal
  // finish before the checks.
  live->clickback();
  settleReplies();
  advance(kit::ViewController::transitionDuration);
  EXPECT_TRUE(cloud->playersCreated.empty());
  EXPECT_FALSE(live->player());
  EXPECT_FALSE(displayKeptLit());
  // The stored row, not just the screen's copy, ends idle.
  EXPECT_EQ(LiveModel::getMyLive().at(0).play_state(), LiveModel::idle);
}

TEST_F(LiveViewControllerTest, ARefusalShowsItsMessageAndLeavesTheCameraStopped) {
  school->script("/Live/lists", lists({liveCamera("1", "一号")}));
  // The first reply is a success that refuses in data with its own msg. The second is a 403 whose
  // top-level msg is shown as well.
  school->script("/Live/lookState",
                 {{"state", 200}, {"msg", "成功"}, {"data", {{"isCanWatch", 0}, {"msg", "当前不在观看时段"}}}});
  school->script("/Live/lookState", {{"state", 403}, {"msg", "请重新登录"}});
  open();
  choose(0);
  EXPECT_EQ(status(), "当前不在观看时段");
  EXPECT_EQ(playState(0), LiveModel::paused);
  choose(0);
  EXPECT_EQ(status(), "请重新登录");
  // Even the 403 only sets the status; it does not lead to the login screen.
  EXPECT_EQ(fakeContext->route->loginScreensShown, 0);  // a refusal here ends no login
  EXPECT_TRUE(cloud->playersCreated.empty());
}

TEST_F(LiveViewControllerTest, ResigningActiveReleasesAPlayingCameraWithoutARest) {
  school->script("/Live/lists", lists({liveCamera("1", "一号")}));
  school->script("/Live/lookState", grant());
  open();
  choose(0);
  // Releasing on this notification is not a used-up viewing: the camera is paused, with no rest
  // recorded.
  kit::NotificationCenter::defaultCenter().post(RemovePlayerNotification);
  tester->settle();
  EXPECT_FALSE(live->player());
  EXPECT_FALSE(live->hasWatchTimer());
  EXPECT_EQ(playState(0), LiveModel::paused);
  EXPECT_EQ(CameraWaitTime::isCameraTime("1"), 0);
  EXPECT_FALSE(displayKeptLit());
}

TEST_F(LiveViewControllerTest, TheRowsSignAndThePlayersBarsHaveTheirPicturesInEveryState) {
  school->script("/Live/lists", lists({liveCamera("1", "教室")}));
  school->script("/Live/lookState", grant());
  open();
  const auto pictured = [](kit::View& root) {
    // True only when the bar has at least one image view and every one of them has an image.
    const auto images = kit::findViews<kit::ImageView>(root);
    return !images.empty() && std::all_of(images.begin(), images.end(), [](const auto& view) { return view->image(); });
  };
  const auto rowSign = [this] {
    const auto cells = kit::findViews<LiveCell>(*live->view());
    // Yields nullptr when no cell or sign view exists, so the check fails instead of crashing.
    return cells.empty() || !cells[0]->playImgView() ? nullptr : cells[0]->playImgView()->image();
  };
  EXPECT_TRUE(rowSign());
  EXPECT_TRUE(pictured(*live->panel()->titleBar()));
  // The first pass plays the camera and the second pauses it; the names only label the trace.
  for (const char* state : {"playing", "paused"}) {
    SCOPED_TRACE(state);
    choose(0);
    EXPECT_TRUE(rowSign());
    EXPECT_TRUE(pictured(*live->panel()->titleBar()));
    EXPECT_TRUE(pictured(*live->panel()->bottomBar()));
  }
}

TEST_F(LiveViewControllerTest, FullScreenAndBack) {
  school->script("/Live/lists", lists({liveCamera("1", "一号")}));
  open();
  live->clickZoomPlay();
  // The full-screen change takes fullScreenDuration; after it, the video frame matches the window
  // bounds to within 1e-6 on every edge.
  advance(LivePlayerPanel::fullScreenDuration);
  EXPECT_TRUE(live->panel()->isFullScreen());
  // Turned a quarter, the video covers the whole window, the list too.
  const kit::Rect video = live->panel()->scrollView()->frame();
  const kit::Rect window = tester->window().bounds();
  EXPECT_NEAR(video.x(), window.x(), 1e-6);
  EXPECT_NEAR(video.y(), window.y(), 1e-6);
  EXPECT_NEAR(video.width(), window.width(), 1e-6);
  EXPECT_NEAR(video.height(), window.height(), 1e-6);
  EXPECT_TRUE(kit::Application::shared().isStatusBarHidden());
  // The first back only leaves full screen, with the screen still presented; the second dismisses
  // it.
  live->clickback();
  EXPECT_FALSE(live->panel()->isFullScreen());
  EXPECT_FALSE(kit::Application::shared().isStatusBarHidden());
  EXPECT_EQ(root->presentedViewController(), live);
  live->clickback();
  advance(kit::ViewController::transitionDuration);
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(LiveViewControllerTest, DoubleTapZoomsInFromOneAndBackOtherwise) {
  school->script("/Live/lists", lists({liveCamera("1", "一号")}));
  open();
  const auto& panel = live->panel();
  // From zoom 1, a double tap zooms to 2; from any other scale, here 1.5, it goes back to 1.
  panel->DoubleTap();
  advance(0.3);
  EXPECT_DOUBLE_EQ(panel->zoomScale(), 2);
  panel->setZoomScale(1.5);
  panel->DoubleTap();
  advance(0.3);
  EXPECT_DOUBLE_EQ(panel->zoomScale(), 1);
}

class LiveErrorReportScreenTest : public LiveViewControllerTest {
 protected:
  void writeLog(const std::string& text) {
    // The log is written in binary mode so the three-byte characters reach the reader byte for
    // byte.
    std::ofstream(kit::AppPaths::documents() / LiveErrorReport::logFileName, std::ios::binary) << text;
  }
  // Plays camera 1, which the cloud then finds offline.
  test_support::SchoolRequest failAndReport() {
    school->script("/Live/lists", lists({liveCamera("1", "教室")}));
    school->script("/Live/lookState", grant());
    open();
    // Camera 1 goes offline only after the list has loaded, so the list shows it online but
    // playback fails with cameraOffline.
    cloud->cloud.setCamera("SN1", "C1", false);
    choose(0);
    // Waits until exactly one error report has reached the server.
    EXPECT_TRUE(waitFor([&] { return requestCount("/live/errorcode") == 1; }));
    return school->requests("/live/errorcode").at(0);
  }
};

TEST_F(LiveErrorReportScreenTest, AFailureReportsTheLogAfterItCappedWithTheCameraAndTheDevice) {
  std::string tail;
  for (int i = 0; i < 2000; ++i) tail += "详";
  // Two markers are written; only the text after the last one, ":" followed by 2000 three-byte
  // characters, is a candidate for the report.
  writeLog("session secrets\nplayer didFailWithError old\nmore\nplayer didFailWithError:" + tail);
  const auto report = failAndReport();
  const std::string code = std::to_string(static_cast<int>(services::CameraCloudErrorCode::cameraOffline));
  // The status joins the list's live_msg with the error's numeric code.
  EXPECT_EQ(status(), "直播异常：" + code);
  EXPECT_EQ(playState(0), LiveModel::paused);
  EXPECT_FALSE(live->hasWatchTimer());

  const auto& form = report.form;
  EXPECT_EQ(form.at("error_code"), code);
  // The cap keeps ":" plus 1365 characters, 1 + 4095 = 4096 bytes.
  EXPECT_EQ(form.at("error_des"), ":" + tail.substr(0, 1365 * 3));
  EXPECT_EQ(form.at("camera_id"), "1");
  EXPECT_EQ(form.at("camera_name"), "教室");
  EXPECT_EQ(form.at("ys_camera_id"), "C1");
  EXPECT_EQ(form.at("ys_serial_number"), "SN1");
  EXPECT_EQ(form.at("account_id"), "5");
  EXPECT_EQ(form.at("catge"), "0");
  EXPECT_EQ(form.at("phone_device_no"), deviceId);
  for (const char* key : {"phone_model", "system_version", "app_version", "network_type"})
    EXPECT_TRUE(form.contains(key)) << key;
  EXPECT_FALSE(form.contains("exception_message"));
}

TEST_F(LiveErrorReportScreenTest, ALogWithoutAFailureSendsTheErrorsOwnDescription) {
  // With no marker in the log, error_des falls back to the cloud error's own description.
  writeLog("session secrets\n");
  const auto report = failAndReport();
  EXPECT_EQ(report.form.at("error_des"),
            services::cameraCloudError(services::CameraCloudErrorCode::cameraOffline).description);
}

}  // namespace

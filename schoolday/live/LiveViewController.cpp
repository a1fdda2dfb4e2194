/*
 * Runs the live camera screen: a table of cameras under the player panel, and one viewing at a
 * time. Loading shows cached cameras, resets play states and fetches the list; `applyList`
 * replaces `dataArray_` and asks the camera cloud which cameras are online. Choosing a row goes
 * through `changePlayStateWithIndex`, then `setPalyView`, which asks for a grant. `applyGrant`
 * then calls `startViewing`, which creates the player, and player events reach `didPlayer`, which
 * starts a timer of the grant's length that ends in `stopTimePlay`. The chosen camera is kept by
 * id in `chosenId_`, and `grantRequest_` numbers grant requests so that stale replies are dropped.
 */
#include "schoolday/live/LiveViewController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Timer.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "schoolday/live/CameraWaitTime.h"
#include "schoolday/live/LiveApi.h"
#include "schoolday/live/LiveCell.h"
#include "schoolday/live/LiveErrorReport.h"
#include "schoolday/live/LivePlayerPanel.h"
#include "services/CameraCloud.h"

namespace {

// The same identifier registers `LiveCell` in `buildTable` and dequeues it in
// `cellForRowAtIndexPath`.
constexpr const char* kCellIdentifier = "liveCellId";

// Every play-state or online change below is followed by this call before the table reloads.
void saveStore() { kit::Store::defaultStore().saveOrKeepPending(); }

}  // namespace

LiveViewController::LiveViewController() { setTitle(LivePlayerPanel::defaultTitle); }

void LiveViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildTable();  // under the player area, which covers it in full screen
  // The panel is added after the table, so it lies above it; its four actions reach this screen
  // through weak bindings.
  panel_ = LivePlayerPanel::make(*view(), {.refresh = kit::bindWeak(this, &LiveViewController::refreshAction),
                                           .play = kit::bindWeak(this, &LiveViewController::clickPlaybtn),
                                           .zoom = kit::bindWeak(this, &LiveViewController::clickZoomPlay),
                                           .back = kit::bindWeak(this, &LiveViewController::clickback)});
  // Cached cameras show at once, their play states are reset, and only then is the list fetched
  // from the server.
  showLocalData();
  LiveModel::setPlayState();
  downloadData();
  // The back button goes in last so that it sits above both the table and the panel.
  panel_->addBackButton(*view());
  // The notification is handled by `appDelegateIn`, which pauses a running viewing and releases
  // its player.
  kit::NotificationCenter::defaultCenter().addObserver(this, RemovePlayerNotification,
                                                       kit::bindWeak(this, &LiveViewController::appDelegateIn));
}

void LiveViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // Leaving the screen ends any viewing, returns to portrait and resets the stored play states.
  removePlay();
  if (panel_->isFullScreen()) panel_->setFullScreen(false);
  LiveModel::setPlayState();
}

// The table starts where the player area ends; for example width 375 gives 225 + 20 = 245.
double LiveViewController::listTopFor(double screenWidth) { return LivePlayerPanel::playerHeightFor(screenWidth) + 20; }

void LiveViewController::buildTable() {
  const double width = kit::Device::screenWidth();
  const double top = listTopFor(width);
  tbView_ = std::make_shared<kit::TableView>(kit::Rect{0, top, width, kit::Device::screenHeight() - top},
                                             kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  tbView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  tbView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  tbView_->setBackgroundColor(kit::Color::whiteColor());
  tbView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  tbView_->setShowsVerticalScrollIndicator(false);
  tbView_->registerCellClass<LiveCell>(kCellIdentifier);
  kit::RefreshHeader::install(*tbView_, kit::bindWeak(self, &LiveViewController::downloadData));
  view()->addSubview(tbView_);
}

// This may be null; every caller checks for that before using the cloud.
std::shared_ptr<services::CameraCloud> LiveViewController::cloud() const { return AppContext::current().cameraCloud; }

// MARK: the list

void LiveViewController::showLocalData() {
  dataArray_ = LiveModel::getMyLive();
  sortDatalist();
  tbView_->reloadData();
}

void LiveViewController::downloadData() {
  // The HUD shows only when there is nothing on screen yet; the reply dismisses it in every case.
  if (dataArray_.empty()) kit::ProgressHUD::show();
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(LiveApi::lists(), nullptr, [weak](const TrellHTTPResult& result) {
    kit::ProgressHUD::dismiss();  // also when the screen has gone meanwhile
    if (auto screen = weak.lock()) screen->applyList(result);
  });
}

void LiveViewController::applyList(const TrellHTTPResult& result) {
  // The pull-to-refresh header stops on every reply, and the table reloads whether the request
  // succeeded or not.
  if (auto header = kit::RefreshHeader::of(*tbView_)) header->endRefreshing();
  if (PmrRequest::isOK(result, tbView_)) {
    CameraList list = LiveApi::cameraList(result->body);
    live_msg_ = std::move(list.live_msg);
    // The list reply's token goes to the camera cloud before any online check or player uses it.
    if (auto client = cloud()) client->setAccessToken(list.token);
    dataArray_ = std::move(list.cameras);
    sortDatalist();
    // The chosen camera is kept by id, not by index, so a camera that only moved in the new list
    // keeps its viewing.
    if (chosenId_ && !chosenCamera()) {
      // The chosen camera left the list: its viewing ends, and it is not to blame for a rest.
      removePlay();
      chosenId_.reset();
      panel_->showPlayBtn();
      panel_->stopSpinner();
      panel_->setTitle(LivePlayerPanel::defaultTitle);
    }
    checkLiveOnline();
  }
  tbView_->reloadData();
}

void LiveViewController::sortDatalist() {
  // Ids compare as numbers, so "9" comes before "10"; an id with no leading digits counts as 0,
  // and the stable sort keeps equal ids in the order they arrived.
  std::stable_sort(dataArray_.begin(), dataArray_.end(), [](const LiveModel& left, const LiveModel& right) {
    return std::strtoll(left.id().c_str(), nullptr, 10) < std::strtoll(right.id().c_str(), nullptr, 10);
  });
}

void LiveViewController::checkLiveOnline() {
  auto client = cloud();
  if (!client) return;
  auto weak = kit::weakSelf(this);
  // One info request goes out per camera, and each reply is handled on its own.
  for (const auto& camera : dataArray_) {
    client->cameraInfo(camera.ys_serial_number(), [weak, camera](const kit::Result<services::CameraInfo>& info) {
      auto screen = weak.lock();
      if (!screen || !info || !info->isOnline) return;  // once online, a camera stays shown so
      // The copy shares the camera's store row, so the table's entry sees the change when it
      // reloads.
      LiveModel(camera).setOnline("1");
      saveStore();
      screen->tbView_->reloadData();
    });
  }
}

void LiveViewController::refreshAction() {
  kit::ProgressHUD::show();
  // The HUD goes away after `refreshHudSeconds` whether or not the online checks have answered.
  kit::Timer::scheduled(refreshHudSeconds, false, [](auto&&...) { kit::ProgressHUD::dismiss(); });
  checkLiveOnline();
}

std::int64_t LiveViewController::lastPlayIndex() const {
  // The result is -1 when no camera is chosen or the chosen id is no longer in the list; otherwise
  // it is the chosen camera's index.
  if (!chosenId_) return -1;
  const auto found = std::find_if(dataArray_.begin(), dataArray_.end(),
                                  [this](const LiveModel& camera) { return camera.id() == *chosenId_; });
  return found == dataArray_.end() ? -1 : found - dataArray_.begin();
}

std::optional<LiveModel> LiveViewController::chosenCamera() const {
  const std::int64_t index = lastPlayIndex();
  if (index < 0) return std::nullopt;
  return dataArray_[static_cast<std::size_t>(index)];
}

// MARK: the table

int LiveViewController::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(dataArray_.size()); }

std::shared_ptr<kit::TableViewCell> LiveViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  // The cast relies on `LiveCell` being the class registered for this identifier.
  auto cell = std::static_pointer_cast<LiveCell>(tableView.dequeueReusableCell(kCellIdentifier));
  cell->configDataWithLiveModel(dataArray_.at(static_cast<std::size_t>(indexPath.row)), indexPath.row);
  cell->setDelegate(std::weak_ptr<LiveCellDelegate>(kit::sharedSelf(this)));
  return cell;
}

double LiveViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return LiveCell::rowHeight;
}

void LiveViewController::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  changePlayStateWithIndex(indexPath.row);
}

// MARK: choosing and playing

void LiveViewController::changePlayStateWithIndex(std::int64_t index) {
  // An index out of range does nothing; for example, `clickPlaybtn` passes 0 on an empty list.
  if (index < 0 || index >= static_cast<std::int64_t>(dataArray_.size())) return;
  LiveModel camera = dataArray_[static_cast<std::size_t>(index)];
  panel_->setStatus("");
  // The play state is parsed as a number, so an empty or non-numeric value counts as 0 (idle).
  const long long state = std::strtoll(camera.play_state().c_str(), nullptr, 10);
  const std::int64_t chosen = lastPlayIndex();
  // With no camera chosen, or the same one tapped again, the tap toggles: idle or paused goes to
  // playing, and playing goes to paused.
  if (chosen < 0 || chosen == index) {
    if (state == 0 || state == 2) {
      camera.setPlay_state(LiveModel::playing);
      panel_->showPauseBtn();
      panel_->showToolView(false);
    } else if (state == 1) {
      camera.setPlay_state(LiveModel::paused);
      panel_->showPlayBtn();
      panel_->showToolView(true);
    }
  } else {
    // When a different camera is tapped, the old one returns to idle and its viewing ends before
    // the new one plays.
    dataArray_[static_cast<std::size_t>(chosen)].setPlay_state(LiveModel::idle);
    removePlay();
    camera.setPlay_state(LiveModel::playing);
    panel_->showPauseBtn();
    panel_->showToolView(false);
  }
  saveStore();
  tbView_->reloadData();
  // `chosenId_` changes only after the play states are saved, and `setPalyView` and `toStartPlay`
  // below use it.
  chosenId_ = camera.id();
  if (camera.play_state() == LiveModel::playing) {
    // A player is still there only after a pause of this same camera, so playing resumes it;
    // otherwise a new grant is requested.
    if (mPlayer_) {
      toStartPlay();
    } else {
      setPalyView();
    }
  } else if (camera.play_state() == LiveModel::paused) {
    // Pausing stops the stream but keeps the player, so the next play can resume it.
    toStopPlay();
  }
}

void LiveViewController::setPalyView() {
  const auto camera = chosenCamera();
  if (!camera) return;
  // While `CameraWaitTime` reports 1 or more for this camera, no grant is requested; the rest text
  // shows and the camera is marked paused.
  if (CameraWaitTime::isCameraTime(camera->id()) >= 1) {
    panel_->showPlayBtn();
    setListStopPlay();
    panel_->stopSpinner();
    panel_->setStatus(restText);
    return;
  }
  panel_->startSpinner();
  // `removePlay` and every later request raise the counter, so only the newest request's reply
  // gets past the check below.
  const std::uint64_t request = ++grantRequest_;
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(LiveApi::lookState(camera->id(), camera->live_id()), nullptr,
                      [weak, request, camera = *camera](const TrellHTTPResult& result) {
                        auto screen = weak.lock();
                        // Another camera chosen, or the screen left, since it was asked: too late.
                        if (!screen || request != screen->grantRequest_ || screen->chosenId_ != camera.id()) return;
                        screen->applyGrant(camera, result);
                      });
}

void LiveViewController::applyGrant(const LiveModel& camera, const TrellHTTPResult& result) {
  // A refusal's words show on the panel, also when they came with a failed exchange.
  const CameraGrant grant = LiveApi::cameraGrant(replyBody(result));
  // Viewing starts only when the exchange succeeded and the grant allows it; every other case
  // shows the grant's text.
  if (result && grant.canWatch) {
    startViewing(camera, grant);
    return;
  }
  panel_->setStatus(grant.text);
  panel_->showPlayBtn();
  setListStopPlay();
  panel_->stopSpinner();
}

void LiveViewController::startViewing(const LiveModel& camera, const CameraGrant& grant) {
  auto client = cloud();
  if (!client) {
    kit::log("LiveViewController: no camera cloud is installed");
    panel_->showPlayBtn();
    setListStopPlay();
    panel_->stopSpinner();
    return;
  }
  // The display stays lit while a viewing runs; `releasePlayer` and `removePlay` allow it to sleep
  // again.
  kit::Application::shared().setIdleTimerDisabled(true);
  panel_->setTitle(camera.name());
  // `time_long_` becomes the length of the timer that `didPlayer` starts on the first playing
  // event.
  time_long_ = grant.timelong;
  client->setAccessToken(grant.token);
  // The result of this info request is ignored.
  client->cameraInfo(camera.ys_serial_number(), [](const auto&) {});
  if (mPlayer_) releasePlayer();  // only the newest viewing keeps a player
  // The new video view is made before the player, so the player draws into the current view.
  const auto playerView = panel_->makePlayerView();
  mPlayer_ = client->createPlayer(camera.ys_camera_id());
  mPlayer_->setDelegate(std::weak_ptr<services::CameraCloudPlayerDelegate>(kit::sharedSelf(this)));
  mPlayer_->setVideoLevel(videoLevel);
  mPlayer_->setPlayerView(playerView);
  mPlayer_->startRealPlay();
}

void LiveViewController::toStartPlay() {
  panel_->startSpinner();
  if (mPlayer_) mPlayer_->startRealPlay();
}

void LiveViewController::toStopPlay() {
  if (mPlayer_) mPlayer_->stopRealPlay();
  panel_->stopSpinner();
}

void LiveViewController::removePlay() {
  // Raising the counter makes any grant reply still on its way fail the check in `setPalyView`.
  ++grantRequest_;
  releasePlayer();
  dropTimer();
  kit::Application::shared().setIdleTimerDisabled(false);
}

void LiveViewController::releasePlayer() {
  if (!mPlayer_) return;
  mPlayer_->stopRealPlay();
  mPlayer_->destroy();
  if (auto client = cloud()) client->releasePlayer(mPlayer_);
  mPlayer_.reset();
  // No player keeps the display lit any more.
  kit::Application::shared().setIdleTimerDisabled(false);
}

void LiveViewController::dropTimer() {
  if (mTimer_) mTimer_->invalidate();
  mTimer_.reset();
}

void LiveViewController::setListStopPlay() {
  auto camera = chosenCamera();
  if (!camera) return;
  // The camera is marked paused, not idle, so the next tap on it asks to play again.
  camera->setPlay_state(LiveModel::paused);
  saveStore();
  tbView_->reloadData();
}

// MARK: the player's events

void LiveViewController::playerDidReceiveMessage(services::CameraCloudPlayer& player, int) {
  // Events from a player that is no longer `mPlayer_` are ignored.
  if (&player == mPlayer_.get()) didPlayer({});
}

void LiveViewController::playerDidFail(services::CameraCloudPlayer& player, const kit::Error& error) {
  if (&player == mPlayer_.get()) didPlayer(kit::failure(error));
}

void LiveViewController::didPlayer(const kit::Result<void>& played) {
  if (played) {
    panel_->setStatus("");
    // The timer starts only once per viewing, not again on later messages.
    if (!mTimer_)
      mTimer_ = kit::Timer::scheduled(time_long_, false, kit::bindWeak(this, &LiveViewController::stopTimePlay));
    panel_->stopSpinner();
    return;
  }
  panel_->showPlayBtn();
  setListStopPlay();
  const std::string code = std::to_string(played.error().code);
  // The status is `live_msg_` followed by the error code; for example, code 12 appends "12".
  panel_->setStatus(live_msg_ + code);
  pushErrorInfo(code, FuncPublic::objTostr(played.error().description));
  dropTimer();
  panel_->stopSpinner();
}

void LiveViewController::stopTimePlay() {
  releasePlayer();
  dropTimer();
  panel_->stopSpinner();
  // The wait time is recorded so that `setPalyView` refuses this camera while `CameraWaitTime`
  // still reports it.
  if (const auto camera = chosenCamera()) CameraWaitTime::saveCameraTime(*camera);
  panel_->showPlayBtn();
  setListStopPlay();
  panel_->setStatus(restText);
}

void LiveViewController::pushErrorInfo(const std::string& code, const std::string& description) {
  // The report names a camera only when one is chosen, and it is written under the documents
  // folder.
  std::optional<LiveErrorReport::Camera> camera;
  if (const auto chosen = chosenCamera())
    camera = LiveErrorReport::Camera{chosen->id(), chosen->name(), chosen->ys_camera_id(), chosen->ys_serial_number()};
  LiveErrorReport::send(code, description, std::move(camera),
                        kit::AppPaths::documents() / LiveErrorReport::logFileName);
}

void LiveViewController::appDelegateIn() {
  auto camera = chosenCamera();
  // This acts only while a player exists and the chosen camera is playing.
  if (!mPlayer_ || !camera || camera->play_state() != LiveModel::playing) return;
  camera->setPlay_state(LiveModel::paused);
  saveStore();
  tbView_->reloadData();
  panel_->showPlayBtn();
  panel_->showToolView(true);
  // With the player released, the next play requests a new grant instead of resuming.
  releasePlayer();
  panel_->stopSpinner();
  dropTimer();
}

// MARK: the bars

void LiveViewController::clickPlaybtn() {
  const std::int64_t chosen = lastPlayIndex();
  // With no camera chosen, the play button acts on the first row.
  changePlayStateWithIndex(chosen < 0 ? 0 : chosen);
}

void LiveViewController::clickZoomPlay() { panel_->setFullScreen(!panel_->isFullScreen()); }

void LiveViewController::clickback() {
  // In full screen, back only leaves full screen.
  if (panel_->isFullScreen()) {
    clickZoomPlay();
    return;
  }
  // Pushed by the router, the screen goes back the way it came.
  if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() > 1) {
    navigation->popViewController(true);
  } else {
    dismissViewController(true);
  }
}

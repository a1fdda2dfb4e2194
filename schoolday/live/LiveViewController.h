#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/live/CameraGrant.h"
#include "schoolday/live/LiveCellDelegate.h"
#include "schoolday/live/LiveModel.h"
#include "services/CameraCloudPlayerDelegate.h"

namespace kit {
class TableView;
class Timer;
}  // namespace kit

namespace services {
class CameraCloud;
class CameraCloudPlayer;
}  // namespace services

class LivePlayerPanel;

// "监控直播": the classroom cameras the user may watch, and the player of the one chosen. A
// viewing needs the school's grant and lasts the watch time it gives; then the camera rests.
//
// The chosen camera is known by its id, so it is found again after every list load; one that
// left the list ends its viewing without a rest. Only the newest grant, asked for the camera
// still chosen while the screen shows, starts a player.
class LiveViewController : public BaseViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate,
                           public LiveCellDelegate,
                           public services::CameraCloudPlayerDelegate {
 public:
  static constexpr const char* restText = "休息一会，稍候继续";
  static constexpr const char* defaultLiveMsg = "当前网络不稳定，请稍后再试";
  static constexpr int videoLevel = 2;
  static constexpr double refreshHudSeconds = 0.3;

  LiveViewController();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Where the camera list begins, below the player, on a screen of that width.
  static double listTopFor(double screenWidth);

  const std::shared_ptr<kit::TableView>& tbView() const { return tbView_; }
  const std::shared_ptr<LivePlayerPanel>& panel() const { return panel_; }
  const std::vector<LiveModel>& dataArray() const { return dataArray_; }
  // The chosen camera's row in the list; -1 when none is chosen.
  std::int64_t lastPlayIndex() const;
  const std::shared_ptr<services::CameraCloudPlayer>& player() const { return mPlayer_; }
  bool hasWatchTimer() const { return mTimer_ != nullptr; }

  void changePlayStateWithIndex(std::int64_t index) override;
  void refreshAction();
  void clickPlaybtn();
  void clickZoomPlay();
  void clickback();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  void playerDidReceiveMessage(services::CameraCloudPlayer& player, int messageCode) override;
  void playerDidFail(services::CameraCloudPlayer& player, const kit::Error& error) override;

 private:
  void buildTable();
  void showLocalData();
  void downloadData();
  void applyList(const TrellHTTPResult& result);
  void sortDatalist();
  void checkLiveOnline();
  std::optional<LiveModel> chosenCamera() const;
  void setPalyView();
  void applyGrant(const LiveModel& camera, const TrellHTTPResult& result);
  void startViewing(const LiveModel& camera, const CameraGrant& grant);
  void toStartPlay();
  void toStopPlay();
  void removePlay();
  void releasePlayer();
  void dropTimer();
  void setListStopPlay();
  void didPlayer(const kit::Result<void>& played);
  void stopTimePlay();
  void pushErrorInfo(const std::string& code, const std::string& description);
  void appDelegateIn();

  std::shared_ptr<services::CameraCloud> cloud() const;

  std::shared_ptr<kit::TableView> tbView_;
  std::shared_ptr<LivePlayerPanel> panel_;
  std::vector<LiveModel> dataArray_;
  std::optional<std::string> chosenId_;
  std::shared_ptr<services::CameraCloudPlayer> mPlayer_;
  std::shared_ptr<kit::Timer> mTimer_;
  double time_long_ = 0;
  std::string live_msg_ = defaultLiveMsg;
  // Each grant asked, and each viewing ended, moves this on; a grant answers only its own.
  std::uint64_t grantRequest_ = 0;
};

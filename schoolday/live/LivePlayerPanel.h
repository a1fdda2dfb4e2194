#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/ScrollView.h"

namespace kit {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace kit

// The live screen's player area and its controls: the zooming video area, the title bar with the
// refresh button, the bottom bar with the play and zoom buttons, the status line, the spinner
// and the back button. It lays them out in portrait or turned a quarter for full screen; what
// the buttons do is its owner's.
class LivePlayerPanel : public kit::ScrollViewDelegate, public std::enable_shared_from_this<LivePlayerPanel> {
 public:
  static constexpr const char* defaultTitle = "监控直播";
  static constexpr double barHeight = 44;
  static constexpr double minimumZoom = 0.7;
  static constexpr double maximumZoom = 5;
  static constexpr double fullScreenDuration = 0.5;

  struct Actions {
    std::function<void()> refresh;
    std::function<void()> play;
    std::function<void()> zoom;
    std::function<void()> back;
  };

  // The player area's height on a screen of that width.
  static double playerHeightFor(double screenWidth) { return 0.6 * screenWidth; }

  // Adds the player area to `root`, which spans the screen; the back button goes in last,
  // once the owner has added its own views.
  static std::shared_ptr<LivePlayerPanel> make(kit::View& root, Actions actions);
  void addBackButton(kit::View& root);

  double playerHeight() const { return playerHeight_; }
  bool isFullScreen() const { return isFullScreen_; }
  bool showsTools() const { return showTitle_; }

  void setTitle(const std::string& title);
  void setStatus(const std::string& text);
  const std::string& status() const;
  void showPlayBtn();
  void showPauseBtn();
  bool showsPauseImage() const { return showsPause_; }
  void startSpinner();
  void stopSpinner();
  bool isSpinning() const;

  // A fresh view for the next viewing's video, in place of the last one.
  std::shared_ptr<kit::View> makePlayerView();

  void showToolView(bool shown);
  void SingleTap();
  void DoubleTap();
  // Full screen on (a quarter turn clockwise) or off.
  void setFullScreen(bool on);
  double zoomScale() const;
  void setZoomScale(double scale);

  std::shared_ptr<kit::View> viewForZoomingInScrollView(kit::ScrollView& scrollView) override;

  const std::shared_ptr<kit::ScrollView>& scrollView() const { return mScrollView_; }
  const std::shared_ptr<kit::Button>& playButton() const { return playbtn_; }
  const std::shared_ptr<kit::View>& titleBar() const { return fullTitleView_; }
  const std::shared_ptr<kit::View>& bottomBar() const { return botView_; }
  const std::shared_ptr<kit::Button>& backButton() const { return backbtn_; }

 private:
  LivePlayerPanel(double width, double height, Actions actions);
  void build(kit::View& root);
  void buildTitleBar(kit::View& root);
  void buildBottomBar(kit::View& root);
  void layOutPortrait();
  void layOutLandscape();
  void layOutBars(double barWidth);
  void fitPlayerView();

  double width_;
  double height_;
  double playerHeight_;
  Actions actions_;
  bool isFullScreen_ = false;
  bool showTitle_ = true;
  bool showsPause_ = false;
  std::shared_ptr<kit::ScrollView> mScrollView_;
  std::shared_ptr<kit::View> pbgView_;
  std::shared_ptr<kit::View> pview_;
  std::shared_ptr<kit::ActivityIndicator> mActivity_;
  std::shared_ptr<kit::Label> errorlab_;
  std::shared_ptr<kit::View> fullTitleView_;
  std::shared_ptr<kit::Label> titlelab_;
  std::shared_ptr<kit::Button> refreshbtn_;
  std::shared_ptr<kit::View> botView_;
  std::shared_ptr<kit::Button> playbtn_;
  std::shared_ptr<kit::Button> zoombutton_;
  std::shared_ptr<kit::Button> backbtn_;
};

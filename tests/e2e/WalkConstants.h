#pragma once

#include "kit/gfx/Geometry.h"

namespace e2e {

inline constexpr const char* kWindowTitle = "芽芽屋";
inline constexpr double kScreenWidth = 375;
inline constexpr double kScreenHeight = 667;
inline const kit::Rect kWholeScreen(0, 0, kScreenWidth, kScreenHeight);

// A pushed screen's navigation bar: the back button and the right button.
inline constexpr kit::Point kBackButton(24, 42);
inline constexpr kit::Point kRightButton(kScreenWidth - 24, 42);

// The tab shell's bar along the bottom edge, its tabs by their place from the left.
inline constexpr double kTabBarHeight = 49;
inline constexpr int kTabCount = 4;
inline constexpr int kHomeTab = 0;
inline constexpr int kMessageTab = 1;
inline constexpr int kGrowTab = 2;
inline constexpr int kMoreTab = 3;

// The middle of the tab bar's item at `index`.
constexpr kit::Point tabBarItem(int index) {
  return {kScreenWidth / kTabCount * (index + 0.5), kScreenHeight - kTabBarHeight / 2};
}

// A screen opened or pushed covers at least this share of the window.
inline constexpr double kScreenChange = 0.2;

// Real time for a twin's requests to be answered by the service.
inline constexpr double kTwinLoad = 10;
// Twin time for a twin to lay out and draw the replies it took in (the rows of a new page).
inline constexpr double kTwinLayout = 0.5;
// Twin time for what a twin's tap set going (a pushed screen, a sheet, a menu) to slide in.
inline constexpr double kTwinAnimations = 1;

}  // namespace e2e

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/gfx/Geometry.h"
#include "tests/e2e/AppWindowTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/TwinSurroundings.h"

namespace kit {
class SegmentedControl;
class View;
}  // namespace kit

namespace e2e {

// A walk of the demo parent into one screen of the home grid and through its flows. Once logged
// in, the twins share the window's login, so twins of the walk's screens show the same demo data.
class HomeFlowWalk : public AppWindowTest {
 protected:
  // A step inside a screen (a praise, a comment, a row added) changes at least this share of it.
  static constexpr double stepChange = 0.01;

  // The window point of a segmented title's segment, which shows no label of its own.
  static kit::Point segmentPoint(const kit::SegmentedControl& segments, int index);

  void SetUp() override;
  void TearDown() override;

  // Logs in through the window (screenshots named after `walk`) and opens the grid's `tile`.
  void logInAndOpen(const std::string& walk, const std::string& tile);
  // On the home tab, opens the grid's `tile`.
  void openTile(const std::string& tile);
  // Where the home tab shows the grid's `tile`.
  static kit::Point tilePoint(const std::string& tile);
  // Clicks `point` and waits until the window changed by `share` and what it asked for arrived.
  void step(kit::Point point, double share, const std::string& what);
  // Taps `view` of `twin` and clicks the same point of the window: for the steps that only lead
  // somewhere, so the twin keeps showing what the window shows.
  void stepBoth(ScreenTwin& twin, const kit::View& view, double share, const std::string& what);
  // Deletes a record through its delete button and the alert that asks first. The twin, whose
  // `ask` brings up that alert, shows where the alert's delete button stands; only the window deletes.
  void deleteAfterAsking(ScreenTwin& twin, kit::Point deleteButton, const std::function<void()>& ask,
                         const std::string& screenshot);
  // Types `text` into the focused input and sends it with the Return key.
  void send(const std::string& text, const std::string& what);
  // The window's back button, waiting until the screen below shows.
  void back();

  std::unique_ptr<TwinSurroundings> surroundings_;
  std::unique_ptr<AppWindow> window_;
};

}  // namespace e2e

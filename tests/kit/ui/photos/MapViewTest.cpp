/*
 * Checks MapView's reporting of the device position and its mapping of coordinates to points on a
 * 375 x 667 map. The device position lives in LocationSource for the whole process, so the fixture
 * clears it before and after each test. Heard records every location the map reports, in order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/testing/UiTester.h"
#include "kit/ui/MapView.h"

namespace kit {
namespace {

struct Heard : MapViewDelegate {
  void mapViewDidUpdateUserLocation(MapView&, Coordinate location) override { locations.push_back(location); }
  std::vector<Coordinate> locations;
};

class MapViewTest : public ::testing::Test {
 protected:
  MapViewTest() { LocationSource::setDevicePosition(std::nullopt); }
  ~MapViewTest() override { LocationSource::setDevicePosition(std::nullopt); }

  UiTester tester;
  std::shared_ptr<MapView> map = std::make_shared<MapView>(Rect{0, 0, 375, 667});
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

// With showsUserLocation on but no position set, a second of running reports nothing. Setting a
// position reports it once. After showsUserLocation is turned off, a new position adds no report,
// so the count stays at 1.
TEST_F(MapViewTest, TheDevicePositionIsUnknownUntilSetAndThenReported) {
  map->setDelegate(heard);
  tester.show(map);
  map->setShowsUserLocation(true);
  tester.runFor(1);
  EXPECT_EQ(map->userLocation(), std::nullopt);
  EXPECT_TRUE(heard->locations.empty());

  const Coordinate school{31.2304, 121.4737};
  LocationSource::setDevicePosition(school);
  tester.settle();
  EXPECT_EQ(map->userLocation(), school);
  EXPECT_EQ(heard->locations, (std::vector<Coordinate>{school}));

  map->setShowsUserLocation(false);
  LocationSource::setDevicePosition(Coordinate{31.3, 121.5});
  tester.settle();
  EXPECT_EQ(heard->locations.size(), 1u);
}

TEST_F(MapViewTest, APinSitsAtItsCoordinate) {
  const Coordinate place{31.2304, 121.4737};
  map->setCenterCoordinate(place);
  map->addAnnotation({place, "上海市黄浦区人民大道200号", ""});
  tester.show(map);
  // The centre coordinate lands at the middle of the 375 x 667 bounds: (187.5, 333.5).
  EXPECT_EQ(map->pointForCoordinate(place), (Point{187.5, 333.5}));
  // Half the span east of the centre is the right edge.
  const Point east = map->pointForCoordinate({place.latitude, place.longitude + map->span() / 2});
  EXPECT_NEAR(east.x, 375, 1e-6);
  // A slightly higher latitude lies north, so it maps above the centre (y below 333.5) but still
  // on screen.
  EXPECT_GT(map->pointForCoordinate({place.latitude + 0.001, place.longitude}).y, 0);
  EXPECT_LT(map->pointForCoordinate({place.latitude + 0.001, place.longitude}).y, 333.5);
  tester.writeScreenshotNamed("map-view");
}

}  // namespace
}  // namespace kit

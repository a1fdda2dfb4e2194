/*
 * Tests how LiveModel stores camera rows per logged-in user, and how CameraWaitTime counts down a
 * camera's rest. Each test opens its own store file in the documents folder in SetUp and releases
 * it in TearDown, then logs in as user "5" before saving anything. logIn switches the user
 * mid-test to show which rows belong to whom. CameraWaitTimeTest saves a camera and starts its
 * rest at the fixture clock's time, then moves or resets that clock to read the seconds left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "schoolday/live/CameraWaitTime.h"
#include "schoolday/live/LiveModel.h"
#include "tests/core/CoreTest.h"

namespace {

// Every camera rests for "600" and maps to cloud id "C" + id. The keys in extra are merged over
// these, so a case can override name or ntimelong, or add times and msg.
kit::Value camera(const std::string& id, kit::Value extra = kit::Value::object()) {
  kit::Value dictionary = {{"id", id}, {"name", "摄像头" + id}, {"ntimelong", "600"}, {"ys_camera_id", "C" + id}};
  dictionary.update(extra);
  return dictionary;
}

// Reads the rows of every user, not just the logged-in one, and sorts them so the comparisons do
// not depend on store order.
std::vector<std::string> storedIds() {
  std::vector<std::string> ids;
  for (const auto& row : kit::Store::defaultStore().findAll(LiveModel::entity())) ids.push_back(row->text("id"));
  std::sort(ids.begin(), ids.end());
  return ids;
}

class LiveModelTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The store must be open before logIn and any saveLiveData, because the rows are written to
    // the default store.
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    logIn("5");
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
  static void logIn(const std::string& userId) { UserData::setUserData({{"id", userId}, {"token", "T"}}, 1); }
};

TEST_F(LiveModelTest, ACameraSavedByAnotherUserMovesToThemAndKeepsItsPlayState) {
  auto row = LiveModel::saveLiveData(camera("1", {{"times", {{{"start_time", "08:00:00"}, {"end_time", "11:30"}}}}}));
  row.setOnline("1");
  row.setPlay_state(LiveModel::paused);
  // Commits the row so that the save under user "6" finds and updates it instead of making a
  // second one.
  kit::Store::defaultStore().saveOrKeepPending();

  logIn("6");
  // The same id saved by another user reuses the row. Online and play_state, set earlier, survive
  // the save. A times value that is no array becomes an empty array, and a null msg becomes an
  // empty string.
  const auto moved = LiveModel::saveLiveData(camera("1", {{"name", "教室"}, {"times", "none"}, {"msg", nullptr}}));
  EXPECT_EQ(moved, row);
  EXPECT_EQ(moved.name(), "教室");
  EXPECT_EQ(moved.mr_user(), "6");
  EXPECT_EQ(moved.online(), "1");
  EXPECT_EQ(moved.play_state(), LiveModel::paused);
  EXPECT_EQ(moved.times(), kit::Value::array());  // not an array: no periods
  EXPECT_EQ(moved.msg(), "");
  // getMyLive returns only the rows of the logged-in user, so the moved camera disappears for user
  // "5".
  EXPECT_EQ(LiveModel::getMyLive().size(), 1u);
  logIn("5");
  EXPECT_TRUE(LiveModel::getMyLive().empty());
}

TEST_F(LiveModelTest, StaleCamerasGoForEveryUserButAListWithoutIdsDeletesNothing) {
  LiveModel::saveLiveData(camera("1"));
  LiveModel::saveLiveData(camera("2"));
  logIn("6");
  LiveModel::saveLiveData(camera("3"));

  // An empty list, or one whose entries carry no id or a null id, deletes nothing at all rather
  // than every row.
  LiveModel::delectNotinId(kit::Value::array());
  LiveModel::delectNotinId(kit::Value::array({{{"name", "no id"}}, {{"id", nullptr}}}));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"1", "2", "3"}));

  // Once one id is given, every row not listed goes, whichever user owns it: camera "1" of user 5
  // and camera "3" of user 6 are removed.
  LiveModel::delectNotinId(kit::Value::array({camera("2"), {{"name", "no id"}}}));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"2"}));
}

TEST_F(LiveModelTest, ResettingPlayStatesTouchesOnlyTheUsersCameras) {
  auto mine = LiveModel::saveLiveData(camera("1"));
  mine.setPlay_state(LiveModel::playing);
  logIn("6");
  auto theirs = LiveModel::saveLiveData(camera("2"));
  theirs.setPlay_state(LiveModel::playing);
  kit::Store::defaultStore().saveOrKeepPending();

  // Only the cameras of the logged-in user "6" go back to idle; user 5's camera stays playing.
  LiveModel::setPlayState();
  EXPECT_EQ(theirs.play_state(), LiveModel::idle);
  EXPECT_EQ(mine.play_state(), LiveModel::playing);
}

class CameraWaitTimeTest : public LiveModelTest {
 protected:
  // Starts a rest of `ntimelong` at the clock's time now.
  void rest(const std::string& ntimelong) {
    // saveCameraTime takes the row's ntimelong as the rest length and the clock's current time as
    // its start; a later call for camera "1" replaces the earlier rest.
    CameraWaitTime::saveCameraTime(LiveModel::saveLiveData(camera("1", {{"ntimelong", ntimelong}})));
  }
};

TEST_F(CameraWaitTimeTest, TheRestLeftIsCutToWholeSecondsAndEndsOnTime) {
  // A camera with no recorded rest reports 0 seconds left.
  EXPECT_EQ(CameraWaitTime::isCameraTime("1"), 0);  // never rested
  rest("600");
  const struct {
    double after;
    std::int32_t left;
  } cases[] = {{0, 600}, {0.5, 599}, {598.5, 1}, {599.2, 0}, {600, 0}, {5000, 0}};
  // moved holds how far the clock has already gone, so each advance adds only the step to the next
  // case.
  double moved = 0;
  for (const auto& c : cases) {
    clock->advance(c.after - moved);
    moved = c.after;
    EXPECT_EQ(CameraWaitTime::isCameraTime("1"), c.left) << c.after << " seconds on";
  }
}

TEST_F(CameraWaitTimeTest, AClockSetBackNeverLocksACameraLongerThanItsRest) {
  const struct {
    const char* ntimelong;
    double setBack;
    std::int32_t left;
  } cases[] = {
      {"600", 100, 600}, {"600", 1e12, 600}, {"", 3600, 0},
      {"0", 3600, 0},    {"-5", 3600, 0},    {"99999999999999999999", 1e15, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& c : cases) {
    const double start = clock->now();
    rest(c.ntimelong);
    clock->set(start - c.setBack);
    EXPECT_EQ(CameraWaitTime::isCameraTime("1"), c.left) << c.ntimelong << " set back " << c.setBack;
    // Restores the clock so each case starts its rest at the same moment.
    clock->set(start);
  }
}

TEST_F(CameraWaitTimeTest, ALaterRestOfTheSameCameraReplacesTheFirst) {
  rest("600");
  clock->advance(700);
  rest("60");
  // The second rest, 700 s after the first began, overwrites the first record and counts its 60 s
  // from now.
  EXPECT_EQ(kit::Store::defaultStore().count(CameraWaitTime::entity()), 1u);
  EXPECT_EQ(CameraWaitTime::isCameraTime("1"), 60);
}

}  // namespace

/*
 * Drives MoviePlayerViewController through a UiTester on a headless window with a manual clock.
 * The fixture writes a 20-frame clip at 10 frames per second, two seconds long, and mounts a
 * presenter. present() registers a finish observer filtered to one player, prepares the player,
 * presents it and runs out the transition. The observer records each finish reason and can dismiss
 * the player, so tests check both notification delivery and dismissal. playUntil advances the
 * clock frame by frame while decoding catches up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Button.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/VideoView.h"
#include "tests/kit/media/PlayOnManualClock.h"
#include "tests/kit/media/TestClip.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

// A screen on a headless window that presents a player for a two-second clip and hears the
// finish notifications of that player only.
class MoviePlayerViewControllerTest : public ::testing::Test {
 protected:
  MoviePlayerViewControllerTest() {
    media::writeTestClip(clip, {320, 240, 10, 300'000}, 20);
    tester.window().setRootContent(presenter);
    tester.settle();
  }
  // Observers are registered under this fixture and their callbacks capture `this`. Removing them
  // stops any callback from reaching a destroyed fixture.
  ~MoviePlayerViewControllerTest() override { NotificationCenter::defaultCenter().removeObserver(this); }

  std::shared_ptr<MoviePlayerViewController> present(const std::string& source, bool dismissOnFinish = true) {
    auto player = std::make_shared<MoviePlayerViewController>(source);
    // The trailing player argument limits the observer to that player's notifications. Registering
    // before prepareToPlay means a finish raised during preparation is heard.
    NotificationCenter::defaultCenter().addObserver(
        this, MoviePlayerPlaybackDidFinishNotification,
        [this, dismissOnFinish](const Notification& notification) {
          // The reason arrives as an int under finishReasonKey, so the tests compare it against
          // casts of MovieFinishReason.
          reasons.push_back(notification.userInfo[MoviePlayerViewController::finishReasonKey].get<int>());
          if (dismissOnFinish) presenter->dismissViewController(true);
        },
        player);
    player->setMovieSourceType(MovieSourceType::file);
    player->prepareToPlay();
    presenter->presentViewController(player, true);
    // Running out the present transition puts the player on screen before the test starts.
    tester.runFor(ViewController::transitionDuration);
    return player;
  }
  std::shared_ptr<Button> button(const std::string& title) {
    return std::dynamic_pointer_cast<Button>(tester.viewWithText(title));
  }
  bool finished() const { return !reasons.empty(); }

  UiTester tester;
  test_support::TempFolder temp;
  std::filesystem::path clip = temp / "clip.mp4";
  std::shared_ptr<ViewController> presenter = std::make_shared<ViewController>();
  std::vector<int> reasons;
};

TEST_F(MoviePlayerViewControllerTest, PlaysWhenShownAndAnnouncesTheEndToThatPlayersObservers) {
  // This second player is never presented. Its observer must stay silent when the presented player
  // finishes, which shows notifications are filtered by sender.
  auto other = std::make_shared<MoviePlayerViewController>(clip.string());
  int heardOfOther = 0;
  NotificationCenter::defaultCenter().addObserver(
      this, MoviePlayerPlaybackDidFinishNotification, [&](const Notification&) { ++heardOfOther; }, other);

  auto player = present(clip.string());
  ASSERT_TRUE(media::playUntil(
      tester, [&] { return player->isPlaying(); }, 5));
  // While playing, the bar's toggle carries the pause title.
  EXPECT_NE(button(MoviePlayerViewController::pauseTitle), nullptr);
  ASSERT_TRUE(media::playUntil(
      tester, [&] { return finished(); }, 10));

  EXPECT_EQ(reasons, std::vector<int>{static_cast<int>(MovieFinishReason::playbackEnded)});
  EXPECT_EQ(heardOfOther, 0);
  // The label reads elapsed over total. 20 frames at 10 per second gives 00:02 on both sides.
  EXPECT_NE(tester.viewWithText("00:02 / 00:02"), nullptr);
  // The last decoded picture stays in the VideoView after the end.
  auto picture = tester.find<VideoView>()->picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixelWidth(), 320);
  // The observer's dismissal animates, so the transition must run before presentedViewController
  // becomes null.
  tester.runFor(ViewController::transitionDuration);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(MoviePlayerViewControllerTest, PauseAndPlayFromTheBarThenDoneLeavesEvenUnobserved) {
  // With false, the observer only records, so the dismissal below comes from Done alone.
  auto player = present(clip.string(), false);
  ASSERT_TRUE(media::playUntil(
      tester, [&] { return player->currentPlaybackTime() >= 0.5; }, 5));
  ASSERT_TRUE(tester.tapText(MoviePlayerViewController::pauseTitle));
  EXPECT_FALSE(player->isPlaying());
  const double pausedAt = player->currentPlaybackTime();
  // A full second of clock passes while paused, and the time must not move.
  tester.runFor(1);
  EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), pausedAt);

  ASSERT_TRUE(tester.tapText(MoviePlayerViewController::playTitle));
  EXPECT_TRUE(player->isPlaying());
  ASSERT_TRUE(tester.tapText(MoviePlayerViewController::doneTitle));
  // Done announces userExited at once, before the dismissal transition has run.
  EXPECT_EQ(reasons, std::vector<int>{static_cast<int>(MovieFinishReason::userExited)});
  tester.runFor(ViewController::transitionDuration);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(MoviePlayerViewControllerTest, AnUnplayableVideoSaysSoAndAnnouncesTheError) {
  const auto broken = temp / "broken.mp4";
  std::ofstream(broken) << "not a video";
  // Text bytes cannot be opened as video. The player announces playbackError and shows
  // failureText.
  present(broken.string(), false);
  ASSERT_TRUE(media::playUntil(
      tester, [&] { return finished(); }, 5));
  EXPECT_EQ(reasons, std::vector<int>{static_cast<int>(MovieFinishReason::playbackError)});
  EXPECT_NE(tester.viewWithText(MoviePlayerViewController::failureText), nullptr);
}

}  // namespace
}  // namespace kit

/*
 * Tests the chat screen PmrChatDetailVC on a history written by two in-process messaging clients,
 * the parent "pmr5" and the teacher kTeacher, connected to one MessagingHub. The hub runs on a
 * ManualClock: send advances it one second before each message and waits for the send callback.
 * openChat pushes a new screen and waits for server replies; SetUp scripts the friendship check
 * "/EaseMob/Friend/isFriend" to succeed. closeChat pops the screen after the transition.
 * Conversations are stored in folder(), so dropping "pmr5" and reconnecting it over the same
 * folder reproduces a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "chat/conversations/ChatEmotions.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Files.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "services/chatkit/MessageBodyViews.h"
#include "services/chatkit/MessageCell.h"
#include "services/chatkit/MessageTextView.h"
#include "tests/chat/GroupScreenTest.h"
#include "tests/chat/HubClients.h"

namespace chat_test {
namespace {

using services::ChatType;
using services::MessageContent;

constexpr const char* kTeacher = "pmr2";

// The chat of the parent "pmr5" with the teacher "pmr2", both on one messaging hub, whose
// conversations stay in the test's home folder.
class ChatHistoryScreenTest : public GroupScreenTest {
 protected:
  void SetUp() override {
    GroupScreenTest::SetUp();
    school->script("/EaseMob/Friend/isFriend", okReply());
    // The hub is built on hubClock, so message times come from the steps taken in send and not
    // from the wall clock.
    hub = std::make_shared<services::MessagingHub>(kHubAppKey, hubClock);
    me = connectToHub(hub, folder(), "pmr5");
    teacher = connectToHub(hub, folder(), kTeacher);
  }

  void tearDownScreens() override {
    screen.reset();
    GroupScreenTest::tearDownScreens();
  }

  std::filesystem::path folder() const { return testHome().home() / "im"; }

  // A message, a second after the one before, kept by both sides.
  void send(services::Messaging& from, const std::string& to, MessageContent content) {
    // The one-second step gives each message its own timestamp. The first test expects both
    // emotions under a single time row.
    hubClock->advance(1);
    bool sent = false;
    from.sendMessage(to, ChatType::single, std::move(content), [&](const auto&, const auto&) { sent = true; });
    // A failed ASSERT here returns only from send. The calling test goes on, but gtest already
    // marks it as failed.
    ASSERT_TRUE(waitFor([&] { return sent; }));
  }

  // A big emotion is an empty text whose extension carries the emotion id and the big flag. Its
  // picture is not in the message; the screen looks it up from the id.
  static MessageContent bigEmotion(const std::string& id) {
    return MessageContent::makeText("", {{ChatEmotions::idKey, id}, {ChatEmotions::bigFlagKey, true}});
  }

  void openChat() {
    screen = std::make_shared<PmrChatDetailVC>(me, kTeacher, ChatType::single);
    push(screen);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  // Popping animates, so the clock is advanced by the transition duration before the screen is
  // released.
  void closeChat() {
    navigation->popViewController(true);
    advance(kit::ViewController::transitionDuration);
    screen.reset();
  }

  std::shared_ptr<services::MessageCell> cellAt(int row) const {
    return std::dynamic_pointer_cast<services::MessageCell>(
        screen->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  // A fixed start time makes the timestamps of every run the same.
  std::shared_ptr<kit::ManualClock> hubClock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
  std::shared_ptr<services::MessagingHub> hub;
  std::shared_ptr<services::InProcessMessaging> me;
  std::shared_ptr<services::InProcessMessaging> teacher;
  std::shared_ptr<PmrChatDetailVC> screen;
};

TEST_F(ChatHistoryScreenTest, BigEmotionsOfTheHistoryShowTheirPicturesOnEitherSideAndAfterARestart) {
  send(*teacher, "pmr5", bigEmotion("em1003"));
  send(*me, kTeacher, bigEmotion("em1016"));
  const struct {
    const char* name;
    bool restart;
  } openings[] = {{"reopened", false}, {"after a restart", true}};
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.name);
    // The old client is released before the new one opens the same folder. The new client can then
    // only know the history that was written to disk.
    if (opening.restart) {
      me.reset();
      me = connectToHub(hub, folder(), "pmr5");
    }
    openChat();
    ASSERT_EQ(screen->rows().size(), 3u);  // a time row, then the two emotions

    const struct {
      int row;
      bool sent;
      const char* picture;
    } rows[] = {{1, false, "icon_010"}, {2, true, "icon_040"}};
    for (const auto& each : rows) {
      SCOPED_TRACE(each.picture);
      const auto cell = cellAt(each.row);
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->isSender(), each.sent);
      ASSERT_TRUE(cell->model()->bigEmotion);
      EXPECT_EQ(cell->model()->bigEmotion->picture, each.picture);
      const auto body = std::dynamic_pointer_cast<services::PictureBodyView>(cell->bodyView());
      ASSERT_TRUE(body) << "a big emotion shows as a picture, not as its empty text";
      const auto shown = body->imageView()->image();
      ASSERT_TRUE(shown);
      // The shown image is compared by size with the image of the same name, and the body is
      // expected to be emotionSide wide.
      EXPECT_EQ(shown->size(), kit::Image::named(each.picture)->size());
      EXPECT_EQ(body->frame().size.width, services::PictureBodyView::emotionSide);
    }
    closeChat();
  }
}

TEST_F(ChatHistoryScreenTest, APictureOpensFullScreenFromTheImageLoaderWithTheKeyboardClosed) {
  const auto file = testHome().home() / "photo.png";
  // The file only has to exist for makeImage. Its content is the text "png", not image data.
  ASSERT_TRUE(kit::writeFileAtomically(file, kit::dataFromString("png")).ok());
  send(*teacher, "pmr5", MessageContent::makeImage(file.string()));
  openChat();
  // Sending gave the image a remote URL. The browser is expected to ask the application's image
  // loader for that URL.
  const auto remoteUrl = screen->rows().modelAt(1)->message().content.remoteUrl;
  ASSERT_FALSE(remoteUrl.empty());

  // The input is left editing, its keyboard up, when the picture is tapped.
  ASSERT_TRUE(screen->inputBar()->textView()->becomeFirstResponder());
  // The keyboard animates in, so the clock passes its duration before the test checks that it is
  // visible.
  advance(kit::keyboardAnimationDuration);
  ASSERT_TRUE(tester->window().isKeyboardVisible());
  const auto cell = cellAt(1);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(tester->tap(*cell->bubbleView()));
  advance(kit::ViewController::transitionDuration);

  const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(screen->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->photoCount(), 1u);
  EXPECT_FALSE(tester->window().isKeyboardVisible());
  EXPECT_FALSE(tester->window().firstResponder());
  const auto& asked = fakeContext->imageLoader->urls;
  EXPECT_NE(std::find(asked.begin(), asked.end(), remoteUrl), asked.end()) << "through the application's loader";
  // Dismissing without animation leaves nothing presented when the fixture tears down.
  browser->dismissViewController(false);
}

}  // namespace
}  // namespace chat_test

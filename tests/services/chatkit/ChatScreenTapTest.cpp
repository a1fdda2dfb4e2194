/*
 * Tests what ann's chat screen does with taps and picked items. Message taps go to the delegate
 * first, and an unhandled location tap pushes the application's map screen from the factory. The
 * location more item opens the picker, which sends once the device position is known. Voice taps
 * go to a set player, and a read event shows the read label. `openWithDelegate` wires the shared
 * `TapDelegate` and a factory that makes `AppLocationScreen`. The factory's two branches depend on
 * whether a message model is given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/LocationSource.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "services/chatkit/ChatViewController.h"
#include "services/chatkit/LocationViewController.h"
#include "tests/services/chatkit/ChatScreenFixture.h"

namespace services::test {
namespace {

// Hears taps; handles those on messages when told to.
class TapDelegate : public ChatViewControllerDelegate {
 public:
  bool didSelectMessageModel(ChatViewController&, const std::shared_ptr<MessageModel>& model) override {
    // Every message tap is recorded. The return tells the screen whether the delegate handled it,
    // and so whether the screen does its default.
    tapped.push_back(model->messageId());
    return handles;
  }
  void didSelectAvatar(ChatViewController&, const std::shared_ptr<MessageModel>& model) override {
    avatars.push_back(model->message().from);
  }
  void didChooseMoreItem(ChatViewController&, int index) override { moreItems.push_back(index); }
  // Collects the messages the screen reports as sent, such as the picked location.
  void didSendMessage(ChatViewController&, const Message& message) override { sent.push_back(message); }

  bool handles = false;
  std::vector<std::string> tapped;
  std::vector<std::string> avatars;
  std::vector<int> moreItems;
  std::vector<Message> sent;
};

// The application's map screen, made through the factory.
class AppLocationScreen : public LocationViewController {
 public:
  using LocationViewController::LocationViewController;
};

class ChatScreenTapTest : public ChatScreenFixture {
 protected:
  std::shared_ptr<ChatViewController> openWithDelegate() {
    auto screen = std::make_shared<ChatViewController>(ann, "bob", ChatType::single);
    screen->setDelegate(delegate);
    // A null model asks for a picker that sends through `send`. A model asks for a viewer at the
    // message's coordinate and address.
    screen->setLocationScreenFactory([](const MessageModel* shown, LocationViewController::SendAction send) {
      if (!shown) return std::make_shared<AppLocationScreen>(std::move(send));
      const auto& content = shown->message().content;
      return std::make_shared<AppLocationScreen>(kit::Coordinate{content.latitude, content.longitude}, content.address);
    });
    navigation = kit::NavigationController::withRootViewController(screen);
    navigation->navigationBar()->setTranslucent(false);
    tester.window().setRootContent(navigation);
    tester.settle();
    return screen;
  }

  std::shared_ptr<MessageCell> cellAt(ChatViewController& screen, int row) {
    return std::dynamic_pointer_cast<MessageCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
  }

  void storeLocationFromAnn() {
    std::optional<Message> sent;
    // A location message from ann, stored so it appears as row 1 under a time row.
    ann->sendMessage("bob", ChatType::single, MessageContent::makeLocation(31.23, 121.47, "人民广场"),
                     [&](const Message& message, const MessagingResult<>&) { sent = message; });
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent.has_value(); }, 5));
  }

  std::shared_ptr<TapDelegate> delegate = std::make_shared<TapDelegate>();
};

TEST_F(ChatScreenTapTest, AnUnhandledLocationTapShowsTheApplicationsMapScreen) {
  storeLocationFromAnn();
  const auto screen = openWithDelegate();
  // Row 0 is the time row, so the message sits at row 1.
  const auto cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(tester.tap(*cell->bubbleView()));
  // Gives the navigation push time to finish.
  tester.runFor(1);
  ASSERT_EQ(delegate->tapped.size(), 1u);
  // The top screen must come from the factory, not from a built-in screen.
  const auto shown = std::dynamic_pointer_cast<AppLocationScreen>(navigation->viewControllers().back());
  ASSERT_TRUE(shown);
  ASSERT_TRUE(shown->shownCoordinate());
  EXPECT_DOUBLE_EQ(shown->shownCoordinate()->latitude, 31.23);
  EXPECT_EQ(shown->mapView()->annotations().at(0).title, "人民广场");
}

TEST_F(ChatScreenTapTest, AHandledTapShowsNothingAndAvatarsGoToTheDelegate) {
  storeLocationFromAnn();
  // With the tap handled, the screen must push nothing.
  delegate->handles = true;
  const auto screen = openWithDelegate();
  const auto cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(tester.tap(*cell->bubbleView()));
  ASSERT_TRUE(tester.tap(*cell->avatarView()));
  tester.runFor(1);
  EXPECT_EQ(delegate->tapped.size(), 1u);
  EXPECT_EQ(delegate->avatars, (std::vector<std::string>{"ann"}));
  // Only the chat screen remains, so nothing was pushed.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ChatScreenTapTest, TheLocationItemSendsThePositionOnceItIsKnown) {
  // A known device position lets the picker find where to send from. It is cleared at the end so
  // other tests start without one.
  kit::LocationSource::setDevicePosition(kit::Coordinate{39.9, 116.4});
  const auto screen = openWithDelegate();
  // Called directly instead of through a tap, and the delegate still hears the item's index.
  screen->inputDidChooseMoreItem(static_cast<int>(ChatViewController::MoreItem::location));
  tester.runFor(1);
  EXPECT_EQ(delegate->moreItems, (std::vector<int>{1}));
  const auto picker = std::dynamic_pointer_cast<AppLocationScreen>(navigation->viewControllers().back());
  ASSERT_TRUE(picker);
  // A sending picker shows it came from the factory's null-model branch.
  ASSERT_TRUE(picker->isSending());
  ASSERT_TRUE(picker->sendItem());
  // The send item becomes enabled only once the position is known.
  ASSERT_TRUE(tester.runUntil([&] { return picker->sendItem()->isEnabled(); }, 5));
  picker->sendLocation();
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return !delegate->sent.empty(); }, 5));
  tester.runFor(1);
  // After sending, the picker is popped back to the chat screen.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  const auto& content = delegate->sent.at(0).content;
  EXPECT_EQ(content.bodyType, MessageBodyType::location);
  EXPECT_DOUBLE_EQ(content.latitude, 39.9);
  // The sent location appears as a new row under the time row.
  EXPECT_EQ(screen->rows().modelAt(1)->bodyType(), MessageBodyType::location);
  kit::LocationSource::setDevicePosition(std::nullopt);
}

TEST_F(ChatScreenTapTest, VoiceGoesToThePlayerAndAReadEventShowsTheReadLabel) {
  std::optional<Message> voice;
  // The service takes only a file that exists.
  const auto file = folder.path() / "voice.wav";
  // Writes a small file at that path so the send is accepted.
  ASSERT_TRUE(kit::writeFileAtomically(file, std::string_view("wave")).ok());
  ann->sendMessage("bob", ChatType::single, MessageContent::makeVoice(file.string(), 3),
                   [&](const Message& message, const MessagingResult<>&) { voice = message; });
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return voice.has_value(); }, 5));
  const auto screen = openWithDelegate();
  std::vector<std::string> played;
  // The set player replaces the default playback and records the tapped voice message's id.
  screen->setVoicePlayer(
      [&](ChatViewController&, const std::shared_ptr<MessageModel>& model) { played.push_back(model->messageId()); });
  auto cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  // Before any read event, the label stays hidden.
  EXPECT_TRUE(cell->readLabel()->isHidden());
  ASSERT_TRUE(tester.tap(*cell->bubbleView()));
  tester.runFor(1);
  EXPECT_EQ(played, (std::vector<std::string>{voice->messageId}));

  // The unknown id is passed alongside the real one. The test only needs the real one to show the
  // label.
  screen->messagesWereRead({voice->messageId, "unknown"});
  tester.settle();
  // The cell is fetched again after settling, so the check reads the cell shown after the update.
  cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->readLabel()->isHidden());
}

}  // namespace
}  // namespace services::test

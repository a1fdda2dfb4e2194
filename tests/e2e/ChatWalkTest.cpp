#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/frame/PmrNaviViewController.h"
#include "chat/conversations/MsgListVC.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/photos/PhotoGridView.h"
#include "kit/ui/photos/PhotoTile.h"
#include "services/chatkit/ChatFacePanel.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/chatkit/ChatMorePanel.h"
#include "services/chatkit/MessageCell.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/RelayMessaging.h"
#include "tests/e2e/CameraRoll.h"
#include "tests/e2e/ChatWindowsTest.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WalkSteps.h"

namespace e2e {
namespace {

constexpr const char* kClassGroup = "1000000001";
// A new bubble, a typed emoji, the read label or a voice bubble's waves change at least this
// share of the window.
constexpr double kBubbleChange = 0.0002;
// An opened panel, or the camera roll in front of the conversation.
constexpr double kPanelChange = 0.05;
constexpr double kDeviceSyncSeconds = 30;
// How long the record button is held: the voice message's length.
constexpr double kVoiceHold = 2;

// Where a conversation's input bar has its controls as a person goes through it: the text input,
// then the emoji panel in the keyboard's place, then the more panel, then the voice button; the
// photo item opens the camera roll.
struct InputBarPoints {
  kit::Point textInput;
  kit::Point faceButton;
  kit::Point emoji;
  kit::Point sendEmoji;
  kit::Point moreButton;
  kit::Point photoItem;
  kit::Point firstPicture;
  kit::Point voiceButton;
  kit::Point recordButton;
};

std::shared_ptr<kit::Button> firstEmoji(const services::ChatFacePanel& panel) {
  for (const auto& view : panel.screens()->subviews()) {
    auto button = std::dynamic_pointer_cast<kit::Button>(view);
    if (button && !button->title().empty()) return button;
  }
  throw std::runtime_error("the emoji panel shows no emoji");
}

// The chatter of the conversation with the newest message; empty for none.
std::string newestConversation(services::Messaging& messaging) {
  std::string newest;
  std::int64_t newestTime = 0;
  for (const auto& conversation : messaging.conversations()) {
    const auto latest = conversation->latestMessage();
    if (latest && (newest.empty() || latest->timestamp > newestTime)) {
      newest = conversation->chatter();
      newestTime = latest->timestamp;
    }
  }
  return newest;
}

class ChatWalkTest : public ChatWindowsTest {
 protected:
  void SetUp() override {
    ChatWindowsTest::SetUp();
    for (const char* device : {kParentDevice, kTeacherDevice}) fillCameraRoll(sandbox_ / device / "home");
    fillCameraRoll(kit::AppPaths::home());
  }

  static constexpr const char* kParentDevice = "chat-parent";
  static constexpr const char* kTeacherDevice = "chat-teacher";

  const DemoUser parent_ = demoUser("13800000001");
  const DemoUser teacher_ = demoUser("13800000002");

  // A device's name also names its login's screenshots: the walks may run side by side, so each
  // walk logs in on devices of its own.
  std::unique_ptr<AppWindow> openParentsWindow(const char* device = kParentDevice) {
    return openMessages(parent_, device, 0);
  }
  std::unique_ptr<AppWindow> openTeachersWindow(const char* device = kTeacherDevice) {
    return openMessages(teacher_, device, VirtualDisplay::width - int(kScreenWidth));
  }

  // From a twin of a conversation screen, whose taps only open panels and pickers.
  InputBarPoints inputBarPoints();
  // Whether the message list of `user` comes to show the conversation with `chatter` first: a
  // twin of the list over a second device of the user.
  bool comesOnTop(const DemoUser& user, const std::string& chatter);
  // Where the window's conversation with `chatter`, its more panel open, shows the newest
  // message's bubble, once it is one of `type`: a twin over a second device of `user`.
  kit::Point newestBubble(const DemoUser& user, const std::string& chatter, services::MessageBodyType type);
};

InputBarPoints ChatWalkTest::inputBarPoints() {
  const auto device = messagingDevice(parent_);
  const auto chat = std::make_shared<PmrChatDetailVC>(device->messaging(), "nobody", services::ChatType::single);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(chat));
  const services::ChatInputToolbar& bar = *chat->inputBar();
  const auto tap = [&](const kit::View& view) {
    EXPECT_TRUE(twin.tester().tap(view));
    twin.runFor(kTwinAnimations);
  };

  InputBarPoints points;
  points.textInput = twin.centreOfView(bar.textView().get());
  tap(*bar.textView());
  points.faceButton = twin.centreOfView(bar.faceButton().get());
  tap(*bar.faceButton());
  points.emoji = twin.centreOfView(firstEmoji(*bar.facePanel()).get());
  points.sendEmoji = twin.centreOfView(bar.facePanel()->sendButton().get());
  points.moreButton = twin.centreOfView(bar.moreButton().get());
  tap(*bar.moreButton());
  const auto& photoItem = *bar.morePanel()->itemButtons().front();
  points.photoItem = twin.centreOfView(&photoItem);
  points.voiceButton = twin.centreOfView(bar.voiceButton().get());
  tap(*bar.voiceButton());
  points.recordButton = twin.centreOfView(bar.recordButton().get());

  // The more button brings the panel back in place of the record button.
  tap(*bar.moreButton());
  tap(photoItem);
  const auto grid = twin.tester().find<kit::PhotoGridView>();
  if (!grid || !twin.waitFor([&] { return grid->tile(0) != nullptr; }, kDeviceSyncSeconds)) {
    throw std::runtime_error("the twin's camera roll shows no picture");
  }
  points.firstPicture = twin.centreOfView(grid->tile(0).get());
  return points;
}

bool ChatWalkTest::comesOnTop(const DemoUser& user, const std::string& chatter) {
  const auto device = messagingDevice(user);
  const auto& messaging = device->messaging();
  // The twin's clock stops the device's own syncing: it has to hold the newest message first.
  kit::RunLoop::main().runUntil([&] { return newestConversation(*messaging) == chatter; }, kDeviceSyncSeconds);
  const auto list = std::make_shared<MsgListVC>(messaging);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(list));
  list->refMessageList();
  return !list->datalist().empty() && list->datalist().front()->chatter() == chatter;
}

kit::Point ChatWalkTest::newestBubble(const DemoUser& user, const std::string& chatter,
                                      services::MessageBodyType type) {
  const auto device = messagingDevice(user);
  const auto& messaging = device->messaging();
  const bool arrived = kit::RunLoop::main().runUntil(
      [&] {
        const auto conversation = messaging->conversation(chatter, services::ChatType::single, false);
        const auto newest = conversation ? conversation->latestMessage() : std::nullopt;
        return newest && newest->content.bodyType == type;
      },
      kDeviceSyncSeconds);
  if (!arrived) throw std::runtime_error("the newest message from " + chatter + " is not of the kind sent");

  const auto chat = std::make_shared<PmrChatDetailVC>(messaging, chatter, services::ChatType::single);
  ScreenTwin twin(PmrNaviViewController::withRootViewController(chat));
  EXPECT_TRUE(twin.tester().tap(*chat->inputBar()->moreButton()));
  twin.runFor(kTwinAnimations);
  auto& table = *chat->tableView();
  const auto newest = kit::IndexPath::forRow(table.numberOfRowsInSection(0) - 1, 0);
  const auto cell = std::dynamic_pointer_cast<services::MessageCell>(table.cellForRowAtIndexPath(newest));
  if (!cell) throw std::runtime_error("the conversation with " + chatter + " shows no newest bubble");
  return twin.centreOfView(cell->bubbleView().get());
}

// The window as it is at once, for a look that lasts only a moment (a voice bubble playing).
void screenshotNow(AppWindow& window, const std::string& name) {
  const auto file = kit::UiTester::screensFolder() / (name + ".png");
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(kit::writeFileAtomically(file, window.png()).ok()) << "cannot write the screenshot " << file;
}

// Clicks `point` and expects the window to change by `share`.
void click(AppWindow& window, kit::Point point, double share, const std::string& what) {
  const kit::Data before = window.settledPng();
  window.click(point);
  EXPECT_TRUE(changesFrom(window, before, share)) << what;
}

// From the text input with the keyboard up: an emoji from the emoji panel, then the camera
// roll's first picture through the more panel, whose panel stays open.
void sendEmojiAndPicture(AppWindow& window, const InputBarPoints& bar, const std::string& screenshot) {
  click(window, bar.faceButton, kPanelChange, "the emoji panel takes the keyboard's place");
  click(window, bar.emoji, kBubbleChange, "the emoji shows in the input");
  click(window, bar.sendEmoji, kBubbleChange, "the emoji is sent as a bubble");
  click(window, bar.moreButton, kPanelChange, "the more panel takes the emoji panel's place");
  click(window, bar.photoItem, kScreenChange, "the camera roll opens");
  window.screenshot(screenshot + "-camera-roll");
  click(window, bar.firstPicture, kScreenChange, "the picture is sent and the conversation shows again");
  window.screenshot(screenshot);
}

TEST_F(ChatWalkTest, TextEmojiPictureAndVoiceGoBothWaysWithUnreadCountsAndReadLabels) {
  const DemoUser& parent = parent_;
  const DemoUser& teacher = teacher_;
  auto parentWindow = openParentsWindow();
  ASSERT_FALSE(HasFatalFailure());
  auto teacherWindow = openTeachersWindow();
  ASSERT_FALSE(HasFatalFailure());

  // The demo history waits in both message tabs, counted as unread.
  parentWindow->screenshot("chat-1-parent-messages");
  teacherWindow->screenshot("chat-2-teacher-messages");
  const int teachersUnread = unreadInTitle(*teacherWindow);
  EXPECT_GT(teachersUnread, 0) << "the demo history is unread";

  // The parent opens the teacher's conversation and writes.
  openConversation(*parentWindow, parent, teacher.messagingName);
  parentWindow->screenshot("chat-3-parent-opens-teacher");
  parentWindow->click(chatInput(parent));
  parentWindow->type("Will the class go to the park tomorrow?");
  const kit::Data typed = parentWindow->settledPng();
  parentWindow->pressReturn();
  EXPECT_TRUE(changesFrom(*parentWindow, typed, 0.01)) << "the message shows as a bubble";
  parentWindow->screenshot("chat-4-parent-sent");
  expectUnread(*teacherWindow, teachersUnread + 1, "chat-5-teacher-unread-rises");

  // The teacher reads it; the parent's bubble says so.
  const kit::Data unreadLook = parentWindow->settledPng();
  openConversation(*teacherWindow, teacher, parent.messagingName);
  teacherWindow->screenshot("chat-6-teacher-reads");
  EXPECT_TRUE(changesFrom(*parentWindow, unreadLook, 0.0002)) << "the parent's bubble shows it was read";
  parentWindow->screenshot("chat-7-parent-sees-read");

  // Back in her list, the teacher finds an emoji and a picture from the parent on top.
  step(*teacherWindow, kBackButton, kScreenChange, "the teacher's message list shows again");
  const int unreadAfterReading = unreadInTitle(*teacherWindow);
  const InputBarPoints bar = inputBarPoints();
  sendEmojiAndPicture(*parentWindow, bar, "chat-8-parent-sent-emoji-and-picture");
  expectUnread(*teacherWindow, unreadAfterReading + 2, "chat-9-teacher-finds-them-on-top");
  EXPECT_TRUE(comesOnTop(teacher, parent.messagingName)) << "the parent's conversation leads the teacher's list";
  openConversation(*teacherWindow, teacher, parent.messagingName);
  teacherWindow->screenshot("chat-10-teacher-sees-emoji-and-picture");

  // She answers in kind, and with her voice.
  const kit::Data beforeAnswers = parentWindow->settledPng();
  click(*teacherWindow, bar.textInput, kPanelChange, "the keyboard comes up");
  sendEmojiAndPicture(*teacherWindow, bar, "chat-11-teacher-sent-emoji-and-picture");
  click(*teacherWindow, bar.voiceButton, kPanelChange, "the record button takes the input's place");
  teacherWindow->drag(bar.recordButton, bar.recordButton, kVoiceHold);
  teacherWindow->screenshot("chat-12-teacher-sent-voice");
  EXPECT_TRUE(changesFrom(*parentWindow, beforeAnswers, kBubbleChange)) << "the answers reach the parent";

  // The parent plays the voice message; her reading shows on the teacher's bubbles.
  const kit::Point voice = newestBubble(parent, teacher.messagingName, services::MessageBodyType::voice);
  parentWindow->screenshot("chat-13-parent-sees-answers");
  const kit::Data silent = parentWindow->png();
  parentWindow->click(voice);
  EXPECT_TRUE(changesFrom(*parentWindow, silent, kBubbleChange)) << "the voice bubble plays";
  screenshotNow(*parentWindow, "chat-14-parent-plays-voice");
  teacherWindow->screenshot("chat-15-teacher-sees-read");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

TEST_F(ChatWalkTest, AGroupMessageReachesTheOtherMembersWindow) {
  auto parentWindow = openParentsWindow("chat-group-parent");
  ASSERT_FALSE(HasFatalFailure());
  auto teacherWindow = openTeachersWindow("chat-group-teacher");
  ASSERT_FALSE(HasFatalFailure());
  const int teachersUnread = unreadInTitle(*teacherWindow);

  openConversation(*parentWindow, parent_, kClassGroup);
  parentWindow->screenshot("chat-group-1-parent-opens-class-group");
  parentWindow->click(chatInput(parent_));
  parentWindow->type("Can parents join the relay race?");
  const kit::Data typed = parentWindow->settledPng();
  parentWindow->pressReturn();
  EXPECT_TRUE(changesFrom(*parentWindow, typed, 0.01)) << "the message shows as a bubble";
  parentWindow->screenshot("chat-group-2-parent-sent");

  expectUnread(*teacherWindow, teachersUnread + 1, "chat-group-3-teacher-finds-it-on-top");
  EXPECT_TRUE(comesOnTop(teacher_, kClassGroup)) << "the class group leads the teacher's list";
  openConversation(*teacherWindow, teacher_, kClassGroup);
  teacherWindow->screenshot("chat-group-4-teacher-reads-it");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e

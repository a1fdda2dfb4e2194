/*
 * Tests of the chat screen, built on the shared fixture. Each test stores or receives messages
 * between the "ann" and "bob" accounts, opens a ChatViewController, and checks its rows, its table
 * and the conversation behind it. Rows are compared as texts in which "T" stands for a time row. A
 * time row heads the first message and any message more than three minutes after the one before.
 * Tests drive the main run loop or the tester's clock so that sends and view transitions have
 * finished before they assert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "services/chatkit/ChatViewController.h"
#include "services/chatkit/MessageCell.h"
#include "services/chatkit/TimeRowCell.h"
#include "tests/services/chatkit/ChatScreenFixture.h"

namespace services::test {
namespace {

using Texts = std::vector<std::string>;

class ChatScreenTest : public ChatScreenFixture {};

// Records the models asked for, and marks messages whose text starts with "big" as big emotions.
class RecordingDataSource : public ChatViewControllerDataSource {
 public:
  // Records each text in the order the screen asks for models, then returns the screen's own
  // default model, so only the emotion hooks below change what the rows hold.
  std::shared_ptr<MessageModel> modelForMessage(ChatViewController& screen, const Message& message) override {
    asked.push_back(message.content.text);
    return screen.defaultModel(message);
  }
  // Only texts beginning with "big" are flagged, so "big emotion" gets a big-emotion model and
  // "one" does not.
  bool isBigEmotionMessage(ChatViewController&, const Message& message) override {
    return message.content.text.starts_with("big");
  }
  Emotion emotionOfMessage(ChatViewController&, const Message&) override {
    return {EmotionKind::animated, "em1001", "", "icon_002_cover", "icon_002", ""};
  }
  // Counts calls so a test can check that opening the screen asks for the pages once.
  std::vector<EmotionPage> emotionPages(ChatViewController&) override {
    ++pagesAsked;
    return {EmotionPage{{}, 2, 4, "icon_002_cover"}};
  }

  std::vector<std::string> asked;
  int pagesAsked = 0;
};

// One gap in seconds between two stored messages, and whether the second should get a time row of
// its own.
struct GapCase {
  double seconds;
  bool timeRow;
};

TEST_F(ChatScreenTest, TimeRowLeadsTheFirstMessageAndFollowsGapsOfMoreThanThreeMinutes) {
  // 180 seconds still shares the first time row and 180.001 does not, so the rule is strictly more
  // than three minutes.
  const std::vector<GapCase> cases = {{0, false},      {60, false}, {180, false},
                                      {180.001, true}, {181, true}, {3600, true}};
  for (const auto& gap : cases) {
    SCOPED_TRACE(gap.seconds);
    ann->removeConversations({"bob"}, true);
    storeFromAnn("first");
    storeFromAnn("second", gap.seconds);
    const auto screen = openScreen();
    EXPECT_EQ(rowTexts(*screen), gap.timeRow ? (Texts{"T", "first", "T", "second"}) : (Texts{"T", "first", "second"}));
    // Row 0 is the time row in every case, so its height is the time row cell's fixed height.
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->tableView(), {0, 0}), TimeRowCell::height);
  }
}

TEST_F(ChatScreenTest, OpensOnTheNewestTenAndPagesBackToTheStart) {
  // Thirteen messages is one page of ten plus three older ones left behind.
  for (int index = 0; index < 13; ++index) storeFromAnn("m" + std::to_string(index));
  const auto screen = openScreen();
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"}));

  // Fewer than ten left: the three oldest come, under the one time row they now share.
  EXPECT_EQ(screen->loadOlderMessages(), 3u);
  // The three arrive at the top and the page's single time row moves above them: 1 + 13 = 14 rows.
  EXPECT_EQ(rowTexts(*screen),
            (Texts{"T", "m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"}));

  // None left: nothing changes.
  EXPECT_EQ(screen->loadOlderMessages(), 0u);
  EXPECT_EQ(screen->rows().size(), 14u);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 14);
}

TEST_F(ChatScreenTest, OpensOnItsNewestMessageAboveTheInputBarWhateverTheRowsHeights) {
  std::string veryLong;
  // Sixty repeats make one message far taller than the rest, so the check can't pass merely
  // because every row fits.
  for (int i = 0; i < 60; ++i) veryLong += "一条很长很长的消息，";
  for (const char* text : {"早上好", "今天下午三点接孩子"}) storeFromAnn(text);
  storeFromAnn(veryLong);
  const auto newestShowsAboveTheBar = [](const ChatViewController& screen) {
    auto& table = *screen.tableView();
    const int last = table.numberOfRowsInSection(0) - 1;
    // Bottom of the visible content. The newest row's maxY must match it within half a point, and
    // the table must end above the input bar.
    const double shownBottom = table.contentOffset().y + table.bounds().height();
    return last >= 0 && table.frame().maxY() <= screen.inputBar()->frame().minY() &&
           std::abs(table.rectForRowAtIndexPath({0, last}).maxY() - shownBottom) < 0.5;
  };

  // As the root of its stack, and pushed onto one as the conversation list does.
  EXPECT_TRUE(newestShowsAboveTheBar(*openScreen()));
  auto pushed = std::make_shared<ChatViewController>(ann, "bob", ChatType::single);
  navigation->pushViewController(pushed, true);
  // Moves the tester's clock past the push transition so settle sees the finished layout.
  tester.clock().advance(kit::ViewController::transitionDuration + 0.01);
  tester.settle();
  EXPECT_TRUE(newestShowsAboveTheBar(*pushed));
}

TEST_F(ChatScreenTest, AnOlderPageAfterALongPauseKeepsItsOwnTimeRow) {
  storeFromAnn("old");
  // new0 comes 600 seconds after "old" and each later message one second after the last, so the
  // opening page is new0 to new9 and "old" is left for the next load.
  for (int index = 0; index < 10; ++index) storeFromAnn("new" + std::to_string(index), index == 0 ? 600 : 1);
  const auto screen = openScreen();
  EXPECT_EQ(screen->loadOlderMessages(), 1u);
  EXPECT_EQ(rowTexts(*screen).at(0), "T");
  EXPECT_EQ(rowTexts(*screen).at(1), "old");
  // 600 seconds is over three minutes, so "old" gets its own time row and new0 keeps the one it
  // opened with.
  EXPECT_EQ(rowTexts(*screen).at(2), "T");
}

TEST_F(ChatScreenTest, AnEmptyConversationOpensEmptyAndHasNothingOlder) {
  const auto screen = openScreen();
  EXPECT_TRUE(screen->rows().empty());
  EXPECT_EQ(screen->loadOlderMessages(), 0u);
  EXPECT_EQ(screen->timeIntervalMark(), ChatRows::noMark);
}

TEST_F(ChatScreenTest, TheDataSourceMakesTheModelOfEveryMessageRow) {
  storeFromAnn("one");
  storeFromAnn("big emotion");
  const auto dataSource = std::make_shared<RecordingDataSource>();
  const auto screen = openScreen("bob", dataSource);
  EXPECT_EQ(dataSource->pagesAsked, 1);
  EXPECT_EQ(screen->emotionPages().size(), 1u);
  EXPECT_EQ(dataSource->asked, (Texts{"one", "big emotion"}));
  // Row 0 is the time row, so the two messages sit at rows 1 and 2.
  EXPECT_FALSE(screen->rows().modelAt(1)->bigEmotion);
  ASSERT_TRUE(screen->rows().modelAt(2)->bigEmotion);
  EXPECT_EQ(screen->rows().modelAt(2)->bigEmotion->id, "em1001");

  // A received message also goes through the data source, and it lands as the last row.
  receiveFromBob("hello");
  EXPECT_EQ(dataSource->asked, (Texts{"one", "big emotion", "hello"}));
  EXPECT_EQ(rowTexts(*screen).back(), "hello");
}

// A screen that takes its data source once its view has loaded the history (as a specialising
// screen does in its own viewDidLoad) shows that history as the source makes it.
TEST_F(ChatScreenTest, ADataSourceSetAfterTheHistoryLoadedMakesItsRowsAgain) {
  storeFromAnn("one");
  storeFromAnn("big emotion");
  const auto screen = openScreen();
  ASSERT_FALSE(screen->rows().modelAt(2)->bigEmotion);

  const auto dataSource = std::make_shared<RecordingDataSource>();
  // Setting the source after the history loaded makes every message model again, oldest first,
  // while the texts and time row stay the same.
  screen->setDataSource(dataSource);
  tester.settle();
  EXPECT_EQ(dataSource->asked, (Texts{"one", "big emotion"}));
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "one", "big emotion"}));
  ASSERT_TRUE(screen->rows().modelAt(2)->bigEmotion);
  // The table's cell must carry the remade model, not the one built before the source was set.
  const auto cell = std::dynamic_pointer_cast<MessageCell>(screen->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->model(), screen->rows().modelAt(2)) << "the table shows the new models";
}

TEST_F(ChatScreenTest, DeletingTheOnlyMessageClearsItsTimeRowAndTheMark) {
  storeFromAnn("only");
  const auto screen = openScreen();
  ASSERT_EQ(rowTexts(*screen), (Texts{"T", "only"}));

  // Removing the only message also takes the time row above it.
  screen->removeMessageAtRow(1);
  EXPECT_TRUE(screen->rows().empty());
  EXPECT_EQ(screen->timeIntervalMark(), ChatRows::noMark);
  EXPECT_FALSE(screen->conversation()->latestMessage());
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);

  // Within three minutes of the deleted one, the next message still gets a time row.
  tester.clock().advance(1);
  // "again" is one second after the deleted message, so it gets a time row only because the mark
  // was cleared with the last row.
  screen->sendText("again");
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "again"}));
}

TEST_F(ChatScreenTest, OnlyMessagesOfThisConversationArrive) {
  const auto screen = openScreen();
  receiveFromBob("for ann");
  // A third account sends to ann, so its message belongs to another conversation and must not show
  // here.
  ASSERT_TRUE(hub->registerAccount("cat", "pw-cat"));
  auto cat = std::make_shared<InProcessMessaging>(hub, folder / "cat", kit::RunLoop::main());
  cat->start("school#test", "pmr_production");
  ASSERT_TRUE(cat->login("cat", "pw-cat"));
  bool sent = false;
  cat->sendMessage("ann", ChatType::single, MessageContent::makeText("from cat"),
                   [&](const Message&, const MessagingResult<>&) { sent = true; });
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5));
  runLoop();
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "for ann"}));
  // Shown while the screen is in view: read at once.
  EXPECT_EQ(screen->conversation()->unreadMessagesCount(), 0u);
}

TEST_F(ChatScreenTest, TheInputBarSendsThroughTheClient) {
  const auto screen = openScreen();
  const auto bar = screen->inputBar();
  ASSERT_TRUE(bar);
  ASSERT_TRUE(tester.tap(*bar->textView()));
  tester.type("hi bob");
  tester.pressReturn();
  // The row appears at once, before the send has completed.
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "hi bob"}));
  EXPECT_TRUE(bar->textView()->text().empty());
  ASSERT_TRUE(kit::RunLoop::main().runUntil(
      [&] { return screen->rows().modelAt(1)->status() == MessageSendStatus::successful; }, 5));
  EXPECT_EQ(screen->conversation()->latestMessage()->content.text, "hi bob");

  // A blank text is not sent.
  ASSERT_TRUE(tester.tap(*bar->textView()));
  tester.type("   ");
  tester.pressReturn();
  // Still only the time row and "hi bob": the whitespace-only text added nothing.
  EXPECT_EQ(screen->rows().size(), 2u);
}

TEST_F(ChatScreenTest, LeavingRemovesTheConversationOnlyWhenItHasNoMessages) {
  auto screen = openScreen();
  ASSERT_TRUE(ann->conversation("bob", ChatType::single, false));
  // Replacing the window's content takes the screen away, and runLoop lets the leave handling run.
  tester.window().setRootContent(nullptr);
  runLoop();
  EXPECT_FALSE(ann->conversation("bob", ChatType::single, false));

  storeFromAnn("kept");
  screen = openScreen();
  tester.window().setRootContent(nullptr);
  runLoop();
  EXPECT_TRUE(ann->conversation("bob", ChatType::single, false));
}

TEST_F(ChatScreenTest, ScreenshotOfTextPictureAndVoiceRows) {
  const auto picture = folder / "picture.png";
  // One flat-coloured PNG on disk serves as both the picture and the voice file.
  const auto pixels = kit::Image::filled(kit::Color::rgb(120, 170, 230), {160, 120})->pngData();
  std::ofstream(picture, std::ios::binary)
      .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  storeFromAnn("你好，今天孩子在园里怎么样？😊");
  receiveFromBob("很好，中午吃了两碗饭，还和小朋友一起画了画。");
  bool sent = false;
  const auto done = [&](const Message&, const MessagingResult<>&) { sent = true; };
  bob->sendMessage("ann", ChatType::single, MessageContent::makeImage(picture.string()), done);
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5));
  // Reset so the second wait looks at the voice send.
  sent = false;
  ann->sendMessage("bob", ChatType::single, MessageContent::makeVoice(picture.string(), 7), done);
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5));
  runLoop();

  const auto screen = openScreen();
  ChatLook look;
  look.defaultAvatar = kit::Image::named("u_head");
  look.avatarCornerRadius = 5;
  look.backgroundColor = kit::Color::rgb(243, 243, 243);
  screen->setLook(look);
  tester.settle();
  // One time row and four messages, so all four fall within three minutes of each other.
  ASSERT_EQ(screen->rows().size(), 5u);
  EXPECT_FALSE(tester.writeScreenshotNamed("chatkit-conversation").empty());
}

}  // namespace
}  // namespace services::test

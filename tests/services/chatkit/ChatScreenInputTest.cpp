/*
 * Tests ann's chat screen input: how the table makes room as the keyboard, panels and a growing
 * text bar open, and how emoji and custom emotions are sent and shown. It also covers the time-row
 * and text formatters, the order of record overlay and delegate events, mention requests in
 * groups, and a disabled toolbar. `open` builds each screen with the shared `InputDelegate` and an
 * optional `configure` step. `sentMessage` waits for the conversation's newest message to reach
 * successful status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Window.h"
#include "services/chatkit/ChatViewController.h"
#include "services/chatkit/EmojiTable.h"
#include "services/chatkit/MessageTimeText.h"
#include "services/chatkit/TimeRowCell.h"
#include "tests/services/chatkit/ChatScreenFixture.h"

namespace services::test {
namespace {

using RecordEvent = ChatInputDelegate::RecordEvent;
using Texts = std::vector<std::string>;

// Hears the record events, noting whether the overlay was up when each arrived, and keeps the
// completion of the last mention request.
class InputDelegate : public ChatViewControllerDelegate {
 public:
  // Notes for each event whether the overlay is in the view tree at that moment. This lets a test
  // check the order of overlay changes and delegate calls.
  void didReceiveRecordEvent(ChatViewController& screen, RecordEvent event) override {
    events.push_back(event);
    overlayShown.push_back(screen.inputBar()->recordOverlay()->superview() != nullptr);
  }
  void wantsMentionTarget(ChatViewController&, MentionCompletion completion) override {
    // Keeps the completion so a test can answer it later, for example with no target.
    mentionCompletion = std::move(completion);
  }

  std::vector<RecordEvent> events;
  std::vector<bool> overlayShown;
  MentionCompletion mentionCompletion;
};

// The two pages the application offers: every emoji, and a page of big emotions.
class EmotionSource : public ChatViewControllerDataSource {
 public:
  // The first page is the built-in emoji page, given the first table emoji. The second is a 2 × 4
  // page with one animated emotion.
  std::vector<EmotionPage> emotionPages(ChatViewController&) override {
    EmotionPage big;
    big.rows = 2;
    big.columns = 4;
    big.tabImage = "icon_002_cover";
    big.emotions.push_back({EmotionKind::animated, "em1001", "", "icon_002_cover", "icon_002", ""});
    return {emojiEmotionPage(std::string(emojiTable().front().emoji)), big};
  }
  // Whatever this returns is attached to the message sent for that emotion. The big-emotion test
  // reads both keys back.
  kit::Value extensionForEmotion(ChatViewController&, const Emotion& emotion) override {
    auto extension = kit::Value::object();
    extension["em_expression_id"] = emotion.id;
    extension["em_is_big_expression"] = true;
    return extension;
  }
};

class ChatScreenInputTest : public ChatScreenFixture {
 protected:
  // Ann's screen of a chat, set up as `configure` says before it loads.
  std::shared_ptr<ChatViewController> open(const std::string& chatter, ChatType type,
                                           const std::function<void(ChatViewController&)>& configure = {}) {
    auto screen = std::make_shared<ChatViewController>(ann, chatter, type);
    // The delegate is set before `configure`, so a configured screen still reports events here.
    screen->setDelegate(delegate);
    if (configure) configure(*screen);
    navigation = kit::NavigationController::withRootViewController(screen);
    navigation->navigationBar()->setTranslucent(false);
    tester.window().setRootContent(navigation);
    tester.settle();
    return screen;
  }

  // Runs until the conversation's newest message is one ann sent that reached the service.
  Message sentMessage(const ChatViewController& screen) {
    // Waits up to 5 for the newest message to be successful, not just stored, so the text checked
    // is what reached the service.
    EXPECT_TRUE(kit::RunLoop::main().runUntil(
        [&] {
          const auto newest = screen.conversation()->latestMessage();
          return newest && newest->status == MessageSendStatus::successful;
        },
        5));
    // An empty Message after a timeout lets the comparison fail instead of crashing.
    return screen.conversation()->latestMessage().value_or(Message{});
  }

  std::shared_ptr<InputDelegate> delegate = std::make_shared<InputDelegate>();
};

TEST_F(ChatScreenInputTest, TheTableEndsWhereTheToolbarBeginsAsTheKeyboardAndPanelsOpen) {
  storeFromAnn("hello");
  const auto screen = open("bob", ChatType::single);
  const auto& bar = screen->inputBar();
  ASSERT_TRUE(bar);
  // The bar bottom must stay on the view bottom, and the table must end exactly at the bar top.
  const auto expectTableOnBar = [&](double barTop) {
    EXPECT_EQ(bar->frame().minY(), barTop);
    EXPECT_EQ(bar->frame().maxY(), screen->view()->bounds().height());
    EXPECT_EQ(screen->tableView()->frame().maxY(), barTop);
  };
  // With the input closed, the bar sits at the bottom. For example, a view 800 high with a bar 50
  // high gives a top of 750.
  const double closedTop = screen->view()->bounds().height() - bar->barHeight();
  expectTableOnBar(closedTop);

  ASSERT_TRUE(tester.tap(*bar->textView()));
  tester.settle();
  // The keyboard pushes the bar up by exactly its height.
  expectTableOnBar(closedTop - kit::Window::keyboardHeight);

  // Each button opens its panel in place of the keyboard or the other panel. The bar then rests
  // one panel height above the bottom.
  for (const auto& button : {bar->faceButton(), bar->moreButton()}) {
    ASSERT_TRUE(tester.tap(*button));
    tester.settle();
    expectTableOnBar(closedTop - bar->options().panelHeight);
  }

  bar->endInput();
  tester.settle();
  expectTableOnBar(closedTop);

  // A text of many lines grows the bar; the table gives way.
  ASSERT_TRUE(tester.tap(*bar->textView()));
  bar->textView()->setText("1\n2\n3");
  // Asks the bar to recompute its height from the three-line text.
  bar->toSetHeightBySelf();
  tester.settle();
  // Three lines are taller than the minimum text height plus the top and bottom margins.
  EXPECT_GT(bar->barHeight(), bar->options().minTextHeight + 2 * ChatInputToolbar::verticalMargin);
  expectTableOnBar(screen->view()->bounds().height() - kit::Window::keyboardHeight - bar->barHeight());
}

TEST_F(ChatScreenInputTest, EmojiAreSentAsCodesAndShownAsEmoji) {
  // Each table entry pairs a text code with the emoji shown for it.
  const std::string code(emojiTable()[0].code);
  const std::string emoji(emojiTable()[0].emoji);
  const auto screen = open("bob", ChatType::single);
  ASSERT_TRUE(tester.tap(*screen->inputBar()->textView()));
  tester.type(emoji + "好");
  tester.pressReturn();
  // The typed emoji leaves as its code, and the other characters are kept.
  EXPECT_EQ(sentMessage(*screen).content.text, code + "好");
  receiveFromBob("收到" + code);
  runLoop();
  // Both rows show the emoji, whether it was sent or received as a code. A single time row heads
  // the two messages.
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", emoji + "好", "收到" + emoji}));
}

TEST_F(ChatScreenInputTest, ASetConverterShowsTextItsWayAndSendsItAsTyped) {
  const std::string emoji(emojiTable()[0].emoji);
  const auto screen = open("bob", ChatType::single, [](ChatViewController& chat) {
    chat.setTextConverter([](const std::string& text) { return "<" + text + ">"; });
  });
  ASSERT_TRUE(tester.tap(*screen->inputBar()->textView()));
  tester.type(emoji);
  tester.pressReturn();
  // With a converter set, the text goes out exactly as typed, with no emoji code. Only the display
  // passes through the converter.
  EXPECT_EQ(sentMessage(*screen).content.text, emoji);
  EXPECT_EQ(rowTexts(*screen), (Texts{"T", "<" + emoji + ">"}));
}

TEST_F(ChatScreenInputTest, TimeRowsShowTheRelativeTimeUnlessAFormatterIsSet) {
  const auto stored = storeFromAnn("hello");
  const auto timeRowText = [&](ChatViewController& screen) {
    // The first row should be the time row. A placeholder text makes a missing cell fail the
    // comparison readably.
    const auto cell = std::dynamic_pointer_cast<TimeRowCell>(screen.tableView()->cellForRowAtIndexPath({0, 0}));
    return cell ? cell->timeLabel()->text() : std::string("no time row");
  };
  auto screen = open("bob", ChatType::single);
  // By default, the label shows `MessageTimeText::text` of the millisecond timestamp.
  EXPECT_EQ(timeRowText(*screen), MessageTimeText::text(stored.timestamp));

  // The new screen replaces the first as the window's root.
  screen = open("bob", ChatType::single, [](ChatViewController& chat) {
    chat.setTimeTextFormatter([](std::int64_t milliseconds) { return std::to_string(milliseconds); });
  });
  EXPECT_EQ(timeRowText(*screen), std::to_string(stored.timestamp));
}

TEST_F(ChatScreenInputTest, TheDataSourcesPagesReachThePanelAndABigEmotionCarriesItsExtension) {
  const auto source = std::make_shared<EmotionSource>();
  const auto screen = open("bob", ChatType::single, [&](ChatViewController& chat) { chat.setDataSource(source); });
  const auto& panel = screen->inputBar()->facePanel();
  ASSERT_EQ(panel->pages().size(), 2u);
  // The first page holds every emoji in the table.
  EXPECT_EQ(panel->pages()[0].emotions.size(), emojiTable().size());

  // Choosing an emotion sends it at once, with no return press. The text stays empty and the data
  // source's extension rides along.
  panel->onEmotionChosen(panel->pages()[1].emotions.at(0));
  const auto sent = sentMessage(*screen);
  EXPECT_EQ(sent.content.text, "");
  EXPECT_EQ(sent.content.ext.value("em_expression_id", ""), "em1001");
  EXPECT_EQ(sent.content.ext.value("em_is_big_expression", false), true);
}

TEST_F(ChatScreenInputTest, RecordTouchesShowTheOverlayBeforeTheDelegateHearsThem) {
  const auto screen = open("bob", ChatType::single);
  const auto& bar = screen->inputBar();
  ASSERT_TRUE(tester.tap(*bar->voiceButton()));
  tester.settle();
  // A short drag that ends inside the record button gives a touch down and a touch up inside.
  ASSERT_TRUE(tester.drag(*bar->recordButton(), {4, 0}, 0.3, 3));
  tester.settle();
  // At least two events arrive; other touch events may lie between the first and last.
  ASSERT_GE(delegate->events.size(), 2u);
  EXPECT_EQ(delegate->events.front(), RecordEvent::touchDown);
  EXPECT_TRUE(delegate->overlayShown.front());
  EXPECT_EQ(delegate->events.back(), RecordEvent::touchUpInside);
  EXPECT_FALSE(delegate->overlayShown.back());
}

TEST_F(ChatScreenInputTest, AnAtSignAsksForAMentionOnlyInAGroup) {
  struct Case {
    ChatType type;
    bool asks;
  };
  for (const auto& chat : {Case{ChatType::single, false}, Case{ChatType::group, true}}) {
    SCOPED_TRACE(static_cast<int>(chat.type));
    // Cleared so a completion from the previous case can't count.
    delegate->mentionCompletion = nullptr;
    const auto screen = open(chat.type == ChatType::group ? "group-1" : "bob", chat.type);
    const auto& input = screen->inputBar()->textView();
    ASSERT_TRUE(tester.tap(*input));
    tester.type("@");
    // The "@" stays in the text whether or not a mention is asked for.
    EXPECT_EQ(input->text(), "@");
    EXPECT_EQ(static_cast<bool>(delegate->mentionCompletion), chat.asks);
    // Asking for a mention takes focus from the input; otherwise it keeps focus.
    EXPECT_EQ(input->isFirstResponder(), !chat.asks);
    if (!chat.asks) continue;
    // Choosing nobody gives the input its focus back.
    delegate->mentionCompletion(std::nullopt);
    EXPECT_TRUE(input->isFirstResponder());
  }
}

TEST_F(ChatScreenInputTest, ADisabledToolbarTakesNoTextAndSendsNothing) {
  const auto screen = open("bob", ChatType::single);
  const auto& bar = screen->inputBar();
  ASSERT_TRUE(tester.tap(*bar->textView()));
  bar->setEnabled(false);
  // Disabling the bar also takes the focus away.
  tester.settle();
  EXPECT_FALSE(bar->textView()->isFirstResponder());
  // The tap's result is not checked, since a disabled input may refuse it.
  tester.tap(*bar->textView());
  tester.type("hi");
  tester.pressReturn();
  runLoop();
  // Neither a row nor a stored message appears.
  EXPECT_TRUE(screen->rows().empty());
  EXPECT_FALSE(screen->conversation()->latestMessage());
}

TEST_F(ChatScreenInputTest, ScreenshotWithTheEmojiPanelOpen) {
  // One message each way, with an emoji shown from both directions, so the screenshot has content
  // above the open panel.
  storeFromAnn("今天的手工课做了什么呀？" + std::string(emojiTable()[1].emoji));
  receiveFromBob("做了一只纸风车" + std::string(emojiTable()[0].code));
  const auto source = std::make_shared<EmotionSource>();
  const auto screen = open("bob", ChatType::single, [&](ChatViewController& chat) { chat.setDataSource(source); });
  ASSERT_TRUE(tester.tap(*screen->inputBar()->faceButton()));
  tester.settle();
  ASSERT_FALSE(screen->inputBar()->facePanel()->isHidden());
  // A non-empty result means the screenshot was written.
  EXPECT_FALSE(tester.writeScreenshotNamed("chatkit-conversation-emoji-panel").empty());
}

}  // namespace
}  // namespace services::test

/*
 * Tests the chat input bar through a UiTester that shows views, taps, types, drags and renders
 * frames. build() makes a bar of a given width inside a root view, hands it a RecordingDelegate
 * that logs every callback, and gives it two emotion pages: the emoji page and a page of big
 * animated emotions. The tests cover how the text view grows and where the bar sits over the
 * keyboard and panels, as well as sending text, emoji and big emotions. They also cover the more
 * panel, voice recording with its overlay, the process-wide face-action swap, the placeholder,
 * disabling, mentions and screenshots.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/AppPaths.h"
#include "kit/gfx/Canvas.h"
#include "kit/testing/UiTester.h"
#include "services/chatkit/ChatInputBarFactory.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/chatkit/EmojiTable.h"
#include "services/chatkit/audio/PcmAudio.h"
#include "tests/support/TestHome.h"

namespace services {
namespace {

using RecordEvent = ChatInputDelegate::RecordEvent;

// What the bar told the screen, in order; it forwards record events to the overlay as the
// conversation screen does.
class RecordingDelegate : public ChatInputDelegate {
 public:
  void inputDidSendText(const std::string& text) override { texts.push_back(text); }
  void inputDidSendEmotion(const std::string& name, const kit::Value& extension) override {
    emotions.push_back({name, extension});
  }
  void inputDidFinishRecording(const std::string& audioPath, double seconds) override {
    recordings.push_back({audioPath, seconds});
  }
  void inputRecordEvent(RecordEvent event) override {
    events.push_back(event);
    // Record events also go to the bar's overlay, reached through a weak pointer so the delegate
    // does not own the bar.
    if (auto bar = toolbar.lock()) bar->recordOverlay()->handle(event);
  }
  void inputDidChooseMoreItem(int index) override { moreItems.push_back(index); }
  void inputDidAskForMention() override { ++mentions; }
  void inputDidChangeHeight(float height) override { heights.push_back(height); }

  // Set by the test after the bar is made; while it is empty, the overlay is not told of record
  // events.
  std::weak_ptr<ChatInputToolbar> toolbar;
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, kit::Value>> emotions;
  std::vector<VoiceRecording> recordings;
  std::vector<RecordEvent> events;
  std::vector<int> moreItems;
  int mentions = 0;
  std::vector<float> heights;
};

// A 2 by 4 page of three animated emotions. Each id is "em_" plus the picture name, so the second
// one's id is em_icon_007, which the big-emotion test expects in its extension.
EmotionPage bigEmotionPage() {
  EmotionPage page;
  page.rows = 2;
  page.columns = 4;
  page.tabImage = "icon_002_cover";
  for (const char* picture : {"icon_002", "icon_007", "icon_010"}) {
    page.emotions.push_back(
        {EmotionKind::animated, std::string("em_") + picture, "", std::string(picture) + "_cover", picture, ""});
  }
  return page;
}

class ChatInputToolbarTest : public ::testing::Test {
 protected:
  // Without arguments the options are those for width 375; the height test passes options for its
  // own width.
  void build(double width = 375, ChatInputToolbar::Options options = ChatInputToolbar::optionsForWidth(375)) {
    tester = std::make_unique<kit::UiTester>(kit::Size{width, 667});
    root = std::make_shared<kit::View>(kit::Rect{0, 0, width, 667});
    root->setBackgroundColor(kit::Color::rgb(243, 243, 243));
    bar = ChatInputToolbar::make({0, 0, width, 667}, options);
    bar->setDelegate(delegate);
    // Set after make so that record events reach this bar's overlay.
    delegate->toolbar = bar;
    // The emoji page is built from the first emoji in the table.
    bar->setEmotionPages({emojiEmotionPage(std::string(emojiTable().front().emoji)), bigEmotionPage()});
    root->addSubview(bar);
    tester->show(root);
  }

  void TearDown() override {
    // The face action's exchange is process-wide: leave it as the next test expects.
    if (ChatInputToolbar::isFaceActionReplaced()) ChatInputToolbar::toChange();
  }

  // Finds an emoji key among the face panel's screens by its title, or returns null when no key
  // has that title.
  std::shared_ptr<kit::Button> emojiButton(std::string_view emoji) {
    for (const auto& view : bar->facePanel()->screens()->subviews()) {
      auto button = std::dynamic_pointer_cast<kit::Button>(view);
      if (button && button->title() == emoji) return button;
    }
    return nullptr;
  }

  std::unique_ptr<kit::UiTester> tester;
  std::shared_ptr<kit::View> root;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<ChatInputToolbar> bar;
};

// For one screen width, the text view's height with one line and the most it may grow to.
struct HeightCase {
  const char* name;
  double width;
  double minText;
  double maxText;
};

class ChatInputToolbarHeightTest : public ChatInputToolbarTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ChatInputToolbarHeightTest, TheInputGrowsWithinItsLimitsAndTheBottomStays) {
  const HeightCase& c = GetParam();
  build(c.width, ChatInputToolbar::optionsForWidth(c.width));
  ASSERT_TRUE(tester->tap(*bar->textView()));
  EXPECT_EQ(bar->textView()->frame().height(), c.minText);
  // The bar's bottom after focus; it must stay there as the text grows and shrinks.
  const double keyboardTop = bar->frame().maxY();

  tester->type("一行字");
  EXPECT_EQ(bar->textView()->frame().height(), c.minText);

  std::string lines;
  for (int line = 0; line < 3; ++line) lines += "第" + std::to_string(line) + "行\n";
  bar->textView()->setText(lines);
  // Called after setText so the height follows the new text; text typed through the tester needs
  // no such call.
  bar->toSetHeightBySelf();
  EXPECT_GT(bar->textView()->frame().height(), c.minText);
  // Three lines put the height between the two limits.
  EXPECT_LT(bar->textView()->frame().height(), c.maxText);

  for (int line = 0; line < 30; ++line) lines += "更多的行\n";
  bar->textView()->setText(lines);
  bar->toSetHeightBySelf();
  // Thirty more lines hit the cap, 132 narrow or 144 wide, and the bar is 10 taller than its text
  // view, e.g. 154 at width 375.
  EXPECT_EQ(bar->textView()->frame().height(), c.maxText);
  EXPECT_EQ(bar->barHeight(), c.maxText + 10);
  EXPECT_GT(bar->textView()->contentOffset().y, 0) << "the last line stays in view";
  EXPECT_EQ(bar->frame().maxY(), keyboardTop);

  // Return sends and empties the input, so it drops back to the minimum with the bottom unchanged,
  // and the last height reported matches the bar's frame.
  tester->pressReturn();
  EXPECT_EQ(bar->textView()->frame().height(), c.minText);
  EXPECT_EQ(bar->frame().maxY(), keyboardTop);
  EXPECT_EQ(delegate->heights.back(), bar->frame().height());
}

// Names each instance narrow or wide after its case.
INSTANTIATE_TEST_SUITE_P(Screens, ChatInputToolbarHeightTest,
                         ::testing::Values(HeightCase{"narrow", 320, 34, 132}, HeightCase{"wide", 375, 38, 144}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatInputToolbarTest, ReturnSendsWhatIsWrittenAndEmptiesTheInput) {
  build();
  ASSERT_TRUE(tester->tap(*bar->textView()));
  tester->type("你好");
  tester->pressReturn();
  // A second Return with nothing typed still sends, as an empty string.
  tester->pressReturn();
  EXPECT_EQ(delegate->texts, (std::vector<std::string>{"你好", ""}));
  EXPECT_EQ(bar->textView()->text(), "");
}

TEST_F(ChatInputToolbarTest, TheBarRisesWithTheKeyboardAndWithAPanel) {
  build();
  // Before focus the bar is a 48-high strip at the screen's bottom.
  EXPECT_EQ(bar->frame().maxY(), 667);
  EXPECT_EQ(bar->frame().height(), 48);

  ASSERT_TRUE(tester->tap(*bar->textView()));
  tester->settle();
  // The bar stands on the keyboard, its frame reaching down behind it to where it was built.
  EXPECT_EQ(bar->frame().y() + bar->barHeight(), 667 - 216);
  EXPECT_EQ(bar->frame().maxY(), 667);

  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  tester->settle();
  EXPECT_FALSE(bar->facePanel()->isHidden());
  // The open face panel adds 192 to the bar's height, with the bottom still at 667.
  EXPECT_EQ(bar->frame().height(), 48 + 192);
  EXPECT_EQ(bar->frame().maxY(), 667);

  // A second tap on the face button hides the panel and gives focus back to the text view.
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  tester->settle();
  EXPECT_TRUE(bar->facePanel()->isHidden());
  EXPECT_TRUE(bar->textView()->isFirstResponder());
}

TEST_F(ChatInputToolbarTest, TheEmojiPanelWritesDeletesWholeEmojiAndSends) {
  build();
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  tester->settle();
  const std::string smile(emojiTable()[0].emoji);
  const std::string laugh(emojiTable()[1].emoji);

  ASSERT_TRUE(tester->tap(*bar->facePanel()->sendButton()));
  EXPECT_TRUE(delegate->texts.empty()) << "nothing written, nothing sent";

  ASSERT_TRUE(tester->tap(*emojiButton(smile)));
  ASSERT_TRUE(tester->tap(*emojiButton(laugh)));
  EXPECT_EQ(bar->textView()->text(), smile + laugh);

  // Each screen of 3 x 7 ends with the delete key; 40 emoji take two screens.
  EXPECT_EQ(bar->facePanel()->screenCount(), 2);
  // The first screen holds 21 keys, so index 20 is its delete key; one tap removes every byte of
  // the last emoji and not just one.
  const auto deleteKey = bar->facePanel()->screens()->subviews()[20];
  ASSERT_TRUE(tester->tap(*deleteKey));
  EXPECT_EQ(bar->textView()->text(), smile);

  // Sending from the panel passes the written text on and empties the input.
  ASSERT_TRUE(tester->tap(*bar->facePanel()->sendButton()));
  EXPECT_EQ(delegate->texts, std::vector<std::string>{smile});
  EXPECT_EQ(bar->textView()->text(), "");
}

TEST_F(ChatInputToolbarTest, ABigEmotionIsSentWithTheScreensExtension) {
  build();
  // The extension callback decides what is sent along with a big emotion; here it carries the
  // emotion's id.
  bar->setEmotionExtension([](const Emotion& emotion) {
    return kit::Value{{"em_expression_id", emotion.id}, {"em_is_big_expression", true}};
  });
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  ASSERT_EQ(bar->facePanel()->tabButtons().size(), 2u);
  ASSERT_TRUE(tester->tap(*bar->facePanel()->tabButtons()[1]));
  // Three emotions fit on one 2 by 4 screen.
  EXPECT_EQ(bar->facePanel()->screenCount(), 1);
  ASSERT_EQ(bar->facePanel()->screens()->subviews().size(), 3u);

  // The second key is icon_007, so em_icon_007 shows in the extension, while the name sent is
  // empty.
  ASSERT_TRUE(tester->tap(*bar->facePanel()->screens()->subviews()[1]));
  ASSERT_EQ(delegate->emotions.size(), 1u);
  EXPECT_EQ(delegate->emotions[0].first, "");
  EXPECT_EQ(delegate->emotions[0].second,
            (kit::Value{{"em_expression_id", "em_icon_007"}, {"em_is_big_expression", true}}));
}

TEST_F(ChatInputToolbarTest, MoreItemsAreRemovedByIndexAndReportTheirIndex) {
  build();
  // Indexes apply to the current list: 5 items, removing 4 leaves 4 and removing 3 leaves 3, so
  // index 7 is out of range and nothing is removed.
  EXPECT_EQ(bar->morePanel()->items().size(), 5u);
  bar->morePanel()->removeItemAtIndex(4);
  bar->morePanel()->removeItemAtIndex(3);
  bar->morePanel()->removeItemAtIndex(7);
  ASSERT_EQ(bar->morePanel()->items().size(), 3u);
  EXPECT_EQ(bar->morePanel()->items()[2].title, "拍摄");

  ASSERT_TRUE(tester->tap(*bar->moreButton()));
  tester->settle();
  EXPECT_FALSE(bar->morePanel()->isHidden());
  // The second item button reports index 1 in the list as it is now.
  ASSERT_TRUE(tester->tap(*bar->morePanel()->itemButtons()[1]));
  EXPECT_EQ(delegate->moreItems, std::vector<int>{1});

  ChatInputToolbar::Options group = ChatInputToolbar::optionsForWidth(375);
  // Without calls the bar starts with three items, two fewer than the default five.
  group.offersCalls = false;
  EXPECT_EQ(ChatInputToolbar::make({0, 0, 375, 667}, group)->morePanel()->items().size(), 3u);
}

TEST_F(ChatInputToolbarTest, HoldingTheVoiceButtonRecordsAndDraggingAwayCancels) {
  build();
  int started = 0;
  int cancelled = 0;
  // Start, stop and cancel hooks; stop returns a fixed recording, which the delegate must receive
  // unchanged.
  bar->setVoiceRecorder({[&] { ++started; },
                         [] {
                           return std::optional(VoiceRecording{"/tmp/voice/1.wav", 2.5});
                         },
                         [&] { ++cancelled; }});
  ASSERT_TRUE(tester->tap(*bar->voiceButton()));
  EXPECT_TRUE(bar->textView()->isHidden());
  EXPECT_FALSE(bar->recordButton()->isHidden());

  // A tap is a touch down then up inside: recording starts, stops and is delivered, and the
  // overlay is removed.
  ASSERT_TRUE(tester->tap(*bar->recordButton()));
  EXPECT_EQ(delegate->events, (std::vector<RecordEvent>{RecordEvent::touchDown, RecordEvent::touchUpInside}));
  ASSERT_EQ(delegate->recordings.size(), 1u);
  EXPECT_EQ(delegate->recordings[0].path, "/tmp/voice/1.wav");
  EXPECT_EQ(delegate->recordings[0].seconds, 2.5);
  EXPECT_EQ(bar->recordOverlay()->superview(), nullptr);

  delegate->events.clear();
  // Dragging 300 upward leaves the button, so the release is outside. The recording is cancelled
  // and not delivered, and started reaches 2 across both gestures.
  ASSERT_TRUE(tester->drag(*bar->recordButton(), {0, -300}));
  EXPECT_EQ(delegate->events.front(), RecordEvent::touchDown);
  EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), RecordEvent::dragOutside),
            delegate->events.end());
  EXPECT_EQ(delegate->events.back(), RecordEvent::touchUpOutside);
  EXPECT_EQ(started, 2);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(delegate->recordings.size(), 1u);
  EXPECT_EQ(bar->recordOverlay()->superview(), nullptr);
}

TEST(ChatRecordOverlayTest, ShowsWhileHeldAndSaysCancelOutside) {
  auto host = std::make_shared<kit::View>(kit::Rect{0, 0, 375, 667});
  auto overlay = std::make_shared<ChatRecordOverlay>();
  overlay->setHost(host);

  overlay->handle(RecordEvent::touchDown);
  EXPECT_EQ(overlay->superview(), host);
  // Centred on the host: 667 / 2 = 333.5.
  EXPECT_EQ(overlay->center().y, 333.5);
  EXPECT_EQ(overlay->hintLabel()->text(), ChatRecordOverlay::recordingText);
  overlay->handle(RecordEvent::dragOutside);
  EXPECT_TRUE(overlay->isCancelling());
  EXPECT_EQ(overlay->hintLabel()->text(), ChatRecordOverlay::cancellingText);
  // Dragging back in clears the cancelling state.
  overlay->handle(RecordEvent::dragInside);
  EXPECT_FALSE(overlay->isCancelling());
  overlay->handle(RecordEvent::touchUpOutside);
  EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(ChatInputToolbarTest, TheReplacedFaceActionKeepsTheTextInputInView) {
  build();
  ASSERT_TRUE(tester->tap(*bar->voiceButton()));
  // toChange swaps the face button's action for every bar in the process; TearDown swaps it back.
  ChatInputToolbar::toChange();
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  EXPECT_TRUE(bar->faceButton()->isSelected());
  EXPECT_FALSE(bar->textView()->isHidden());
  // With the swap, pressing face in voice mode shows the text view and fades the record button to
  // 0.
  EXPECT_EQ(bar->recordButton()->alpha(), 0);

  // A second toggle brings the bar's own action back: the record button keeps its alpha.
  ChatInputToolbar::toChange();
  bar->recordButton()->setAlpha(1);
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  EXPECT_FALSE(bar->faceButton()->isSelected());
  EXPECT_EQ(bar->recordButton()->alpha(), 1);
}

TEST_F(ChatInputToolbarTest, TheHintShowsOnlyWhileTheInputIsEmpty) {
  build();
  const auto& input = bar->textView();
  // Samples every half point and counts any pixel that is not white as ink.
  const auto inkInHintArea = [&] {
    // Right of where a one-character text ends, inside the border, wherever the keyboard put the bar.
    const kit::Rect hintArea =
        input->convertRectToView({40, 4, input->bounds().width() - 50, input->bounds().height() - 8}, nullptr);
    kit::Canvas& frame = tester->host().drawFrame();
    for (double y = hintArea.minY(); y < hintArea.maxY(); y += 0.5) {
      for (double x = hintArea.minX(); x < hintArea.maxX(); x += 0.5) {
        if (frame.colorAt({x, y}) != kit::Color::whiteColor()) return true;
      }
    }
    return false;
  };
  // With no placeholder set, nothing is drawn there.
  EXPECT_FALSE(inkInHintArea());
  input->setPlaceholder("输入圈子评论");
  EXPECT_TRUE(inkInHintArea());
  EXPECT_EQ(input->text(), "");
  ASSERT_TRUE(tester->tap(*input));
  tester->type("好");
  // A typed character hides the placeholder; the single character lies left of the scanned area.
  EXPECT_FALSE(inkInHintArea());
  EXPECT_EQ(input->text(), "好");
}

TEST_F(ChatInputToolbarTest, ADisabledBarTakesNoTouches) {
  build();
  bar->setEnabled(false);
  // The touch lands on the bar, which keeps it from its buttons.
  (void)tester->tap(*bar->faceButton());
  EXPECT_TRUE(bar->facePanel()->isHidden());
  bar->setEnabled(true);
  // Once re-enabled, the same tap reaches the button.
  EXPECT_TRUE(tester->tap(*bar->faceButton()));
  EXPECT_FALSE(bar->facePanel()->isHidden());
}

TEST_F(ChatInputToolbarTest, TypingAtInAGroupAsksForSomeoneToMention) {
  build();
  bar->setAsksForMention(true);
  ASSERT_TRUE(tester->tap(*bar->textView()));
  // With mentions on, "@" stays in the text, asks once, and takes focus from the text view.
  tester->type("hi@");
  EXPECT_EQ(bar->textView()->text(), "hi@");
  EXPECT_EQ(delegate->mentions, 1);
  EXPECT_FALSE(bar->textView()->isFirstResponder());
}

TEST_F(ChatInputToolbarTest, TheScreensBarRecordsASoundFileAsLongAsTheButtonIsHeld) {
  // The recording's folder is checked against AppPaths::caches() below, under this test home.
  test_support::TestHome home("chat-voice");
  tester = std::make_unique<kit::UiTester>(kit::Size{375, 667});
  root = std::make_shared<kit::View>(kit::Rect{0, 0, 375, 667});
  // makeChatInputBar builds the bar the screen uses, with its own recorder, so a real file must be
  // written.
  bar = makeChatInputBar(delegate, 375);
  bar->setBottomEdge(667);
  delegate->toolbar = bar;
  root->addSubview(bar);
  tester->show(root);
  ASSERT_TRUE(tester->tap(*bar->voiceButton()));

  const kit::Point button = bar->recordButton()->convertPointToView(bar->recordButton()->bounds().center(), nullptr);
  // The 2 and 0.5 passed here add up to the 2.5 seconds expected for the recording.
  tester->pressHoldAndDrag(button, button, 2, 0.5);
  ASSERT_EQ(delegate->recordings.size(), 1u);
  const VoiceRecording& recording = delegate->recordings[0];
  EXPECT_NEAR(recording.seconds, 2.5, 0.1);
  EXPECT_EQ(std::filesystem::path(recording.path).parent_path(), kit::AppPaths::caches());
  const auto sound = readWav(recording.path);
  ASSERT_TRUE(sound) << "the file plays";
  // The file's length must equal the reported length exactly.
  EXPECT_DOUBLE_EQ(sound->durationSeconds(), recording.seconds);
}

TEST_F(ChatInputToolbarTest, TheCommentBarHasOnlyTheInputAndTheFaceButton) {
  ChatInputToolbar::Options comment = ChatInputToolbar::optionsForWidth(375);
  // Without the voice and more buttons, the text view starts at the margin and ends before the
  // face button.
  comment.voiceButton = false;
  comment.moreButton = false;
  build(375, comment);
  EXPECT_EQ(bar->voiceButton(), nullptr);
  EXPECT_EQ(bar->moreButton(), nullptr);
  EXPECT_EQ(bar->textView()->frame().x(), ChatInputToolbar::horizontalMargin);
  EXPECT_LT(bar->textView()->frame().maxX(), bar->faceButton()->frame().x());
}

TEST_F(ChatInputToolbarTest, Screenshot) {
  build();
  // Each capture follows half a second of run loop so the screen has settled; a non-empty path
  // means the screenshot was written.
  ASSERT_TRUE(tester->tap(*bar->textView()));
  tester->type("明天见");
  ASSERT_TRUE(tester->tap(*bar->faceButton()));
  ASSERT_TRUE(tester->tap(*emojiButton(emojiTable()[0].emoji)));
  tester->runFor(0.5);
  EXPECT_FALSE(tester->writeScreenshotNamed("chatkit_input_emoji_panel").empty());
  ASSERT_TRUE(tester->tap(*bar->facePanel()->tabButtons()[1]));
  tester->runFor(0.5);
  EXPECT_FALSE(tester->writeScreenshotNamed("chatkit_input_big_emotions").empty());
  ASSERT_TRUE(tester->tap(*bar->moreButton()));
  tester->runFor(0.5);
  EXPECT_FALSE(tester->writeScreenshotNamed("chatkit_input_more_panel").empty());
}

}  // namespace
}  // namespace services

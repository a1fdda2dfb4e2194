#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/foundation/NotificationCenter.h"
#include "kit/testing/Ink.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "tests/kit/ui/RecordingFieldDelegate.h"

namespace kit {
namespace {

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_shared<View>();
    field = std::make_shared<TextField>(Rect{20, 100, 335, 40});
    field->setPlaceholder("请输入手机号");
    field->setDelegate(delegate);
    root->addSubview(field);
    ui.show(root);
  }
  void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

  UiTester ui;
  std::shared_ptr<TextField> field;
  std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>();
};

TEST_F(TextInputTest, TypingGoesThroughTheDelegateAndSendsEditingChanged) {
  int changed = 0;
  field->addTarget([&](Control&) { ++changed; }, ControlEvent::editingChanged);
  ui.type("abc");
  EXPECT_EQ(field->text(), "") << "nothing is first responder yet";

  ASSERT_TRUE(ui.tap(*field));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(delegate->began, 1);
  delegate->limit = 4;
  ui.type("宝宝ab好");
  EXPECT_EQ(field->text(), "宝宝ab");
  EXPECT_EQ(delegate->asked, (std::vector<std::string>{"宝", "宝", "a", "b", "好"}));
  EXPECT_EQ(changed, 4);

  ui.pressBackspace();
  EXPECT_EQ(field->text(), "宝宝a");
  ui.pressBackspace(2);
  EXPECT_EQ(field->text(), "宝") << "backspace removes whole characters";

  ui.pressReturn();
  EXPECT_EQ(delegate->returns, 1);
  EXPECT_EQ(field->text(), "宝") << "Return is never typed into a field";
}

TEST_F(TextInputTest, SecureEntryDrawsADotPerCharacter) {
  field->setSecureTextEntry(true);
  ASSERT_TRUE(ui.tap(*field));
  ui.type("密码ab1");
  EXPECT_EQ(field->text(), "密码ab1");
  EXPECT_EQ(field->displayedText(), "•••••");
}

// A 31-character password in a 310-point field: its dots are wider than the field and cannot be
// broken or truncated, so only the field keeps them in.
TEST_F(TextInputTest, LongSecureTextStaysInsideTheField) {
  const Rect fieldFrame{35, 100, 310, 48};
  field->superview()->setBackgroundColor(Color::whiteColor());
  field->setSecureTextEntry(true);
  field->setFont(Font::system(15));
  field->setFrame(fieldFrame);
  ASSERT_TRUE(ui.tap(*field));
  ui.type(std::string(31, 'x'));
  const Rect row{0, fieldFrame.y(), 375, fieldFrame.height()};

  Rect dots = inkIn(ui.host().drawFrame(), row).box;
  ui.writeScreenshotNamed("kit-secure-field-31-editing");
  EXPECT_GE(dots.minX(), fieldFrame.minX()) << "editing";
  EXPECT_LE(dots.maxX(), fieldFrame.maxX()) << "editing";
  EXPECT_GT(dots.maxX(), fieldFrame.maxX() - 15) << "the last dots, where typing goes, are in sight";

  ASSERT_TRUE(ui.window().endEditing(true));
  dots = inkIn(ui.host().drawFrame(), row).box;
  ui.writeScreenshotNamed("kit-secure-field-31");
  EXPECT_FALSE(dots.isEmpty());
  EXPECT_GE(dots.minX(), fieldFrame.minX()) << "not editing";
  EXPECT_LE(dots.maxX(), fieldFrame.maxX()) << "not editing";
}

TEST_F(TextInputTest, KeyboardNotificationsFollowTheFirstResponder) {
  std::vector<std::string> posted;
  Value showInfo;
  for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification, KeyboardWillHideNotification,
                           KeyboardDidHideNotification, KeyboardWillChangeFrameNotification}) {
    NotificationCenter::defaultCenter().addObserver(this, name, [&](const Notification& n) {
      posted.push_back(n.name);
      if (n.name == KeyboardWillShowNotification) showInfo = n.userInfo;
    });
  }
  auto other = std::make_shared<TextField>(Rect{20, 160, 335, 40});
  field->superview()->addSubview(other);

  ASSERT_TRUE(ui.tap(*field));
  EXPECT_EQ(posted, (std::vector<std::string>{KeyboardWillChangeFrameNotification, KeyboardWillShowNotification}));
  EXPECT_TRUE(ui.window().isKeyboardVisible());
  Rect end = rectFromValue(showInfo[KeyboardFrameEndUserInfoKey]);
  EXPECT_EQ(end, (Rect{0, 667 - 216, 375, 216}));
  EXPECT_EQ(rectFromValue(showInfo[KeyboardFrameBeginUserInfoKey]), (Rect{0, 667, 375, 216}));
  EXPECT_DOUBLE_EQ(showInfo[KeyboardAnimationDurationUserInfoKey].get<double>(), 0.25);
  ui.runFor(0.3);
  EXPECT_EQ(posted.back(), KeyboardDidShowNotification);

  // Tapping outside a field leaves it editing; moving to another field keeps the keyboard.
  posted.clear();
  ui.tapAt({187, 300});
  EXPECT_TRUE(field->isFirstResponder());
  ASSERT_TRUE(ui.tap(*other));
  EXPECT_TRUE(other->isFirstResponder());
  EXPECT_EQ(delegate->ended, 1);
  EXPECT_EQ(posted, (std::vector<std::string>{KeyboardWillChangeFrameNotification, KeyboardWillShowNotification}));

  posted.clear();
  EXPECT_TRUE(ui.window().endEditing(false));
  EXPECT_FALSE(ui.window().isKeyboardVisible());
  ui.runFor(0.3);
  EXPECT_EQ(posted, (std::vector<std::string>{KeyboardWillChangeFrameNotification, KeyboardWillHideNotification,
                                              KeyboardDidHideNotification}));
}

TEST_F(TextInputTest, TextViewTakesReturnAndPostsItsNotifications) {
  auto textView = std::make_shared<TextView>(Rect{20, 200, 335, 100});
  field->superview()->addSubview(textView);
  std::vector<std::string> posted;
  for (const char* name : {TextViewTextDidBeginEditingNotification, TextViewTextDidChangeNotification,
                           TextViewTextDidEndEditingNotification}) {
    NotificationCenter::defaultCenter().addObserver(this, name,
                                                    [&](const Notification& n) { posted.push_back(n.name); });
  }
  ASSERT_TRUE(ui.tap(*textView));
  ui.type("第一行");
  ui.pressReturn();
  ui.type("2");
  EXPECT_EQ(textView->text(), "第一行\n2");
  textView->resignFirstResponder();
  ASSERT_EQ(posted.size(), 7u);
  EXPECT_EQ(posted.front(), TextViewTextDidBeginEditingNotification);
  EXPECT_EQ(posted[1], TextViewTextDidChangeNotification);
  EXPECT_EQ(posted.back(), TextViewTextDidEndEditingNotification);
}

class SearchRecorder : public SearchBarDelegate {
 public:
  std::vector<std::string> texts;
  int searches = 0;
  int cancels = 0;
  void searchBar(SearchBar&, const std::string& text) override { texts.push_back(text); }
  void searchBarSearchButtonClicked(SearchBar&) override { ++searches; }
  void searchBarCancelButtonClicked(SearchBar&) override { ++cancels; }
};

TEST_F(TextInputTest, SearchBarTellsItsDelegate) {
  auto bar = std::make_shared<SearchBar>(Rect{0, 300, 375, 44});
  auto recorder = std::make_shared<SearchRecorder>();
  bar->setDelegate(recorder);
  bar->setShowsCancelButton(true);
  field->superview()->addSubview(bar);
  ASSERT_TRUE(ui.tap(*bar->textField()));
  EXPECT_TRUE(bar->isFirstResponder());
  ui.type("小明");
  EXPECT_EQ(bar->text(), "小明");
  ui.pressReturn();
  ASSERT_TRUE(ui.tapText("取消"));
  EXPECT_EQ(recorder->texts, (std::vector<std::string>{"小", "小明"}));
  EXPECT_EQ(recorder->searches, 1);
  EXPECT_EQ(recorder->cancels, 1);
}

}  // namespace
}  // namespace kit

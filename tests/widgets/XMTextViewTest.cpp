/*
 * Checks that XMTextView shows a grey placeholder while it holds no text, and that the view's own
 * text() does not report that placeholder as content. The fixture puts one view on the test screen
 * and gives it a placeholder. shown() reads the base kit::TextView text to see what is on screen,
 * while text() on the view gives its content. Each test drives editing with taps and the window's
 * endEditing, then compares the shown text, the content and the text colour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WidgetsTest.h"
#include "widgets/XMTextView.h"

namespace widgets_test {
namespace {

constexpr const char* kPlaceholder = "请输入提醒内容";
// While the placeholder shows with no colour set, the tests expect textColor() to be this light
// grey.
constexpr kit::Color kGrey = kit::Color::lightGrayColor();

class XMTextViewTest : public WidgetsTest {
 protected:
  XMTextViewTest() {
    screen.root->addSubview(textView);
    textView->setPlaceholder(kPlaceholder);
    screen.tester.settle();
  }

  // What the view shows, whatever it means.
  std::string shown() const { return textView->kit::TextView::text(); }
  // An ASSERT inside a void helper returns only from the helper on failure, so the calling test
  // keeps running after a failed tap.
  void beginEditing() { ASSERT_TRUE(screen.tester.tap(*textView)); }
  void endEditing() {
    screen.window->endEditing(true);
    screen.tester.settle();
  }

  // Built before the constructor body runs, so the view already exists when the constructor adds
  // it to the root.
  std::shared_ptr<XMTextView> textView = std::make_shared<XMTextView>(kit::Rect{10, 80, 355, 120});
};

TEST_F(XMTextViewTest, PlaceholderShowsWhileEmptyAndComesBackWhenEverythingIsDeleted) {
  EXPECT_EQ(textView->text(), "");
  EXPECT_EQ(shown(), kPlaceholder);
  EXPECT_EQ(textView->textColor(), kGrey);

  beginEditing();
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(textView->textColor(), kit::Color::blackColor());
  screen.tester.type("明天带水杯");
  endEditing();
  EXPECT_EQ(textView->text(), "明天带水杯");
  EXPECT_EQ(textView->textColor(), kit::Color::blackColor());

  beginEditing();
  EXPECT_EQ(shown(), "明天带水杯");  // typed text stays when editing starts again
  // Five presses delete the five characters typed above, leaving the view empty so the placeholder
  // comes back when editing ends.
  screen.tester.pressBackspace(5);
  endEditing();
  EXPECT_EQ(shown(), kPlaceholder);
  EXPECT_EQ(textView->textColor(), kGrey);
  EXPECT_EQ(textView->text(), "");
}

TEST_F(XMTextViewTest, TypedTextEqualToThePlaceholderCountsByItsColour) {
  beginEditing();
  // The typed string is exactly the placeholder, yet text() is expected to report it as content
  // rather than as empty.
  screen.tester.type(kPlaceholder);
  endEditing();
  EXPECT_EQ(textView->text(), kPlaceholder);
}

TEST_F(XMTextViewTest, TheTextColourIsRememberedForTypedTextAndRestoredAfterThePlaceholder) {
  const kit::Color blue = kit::Color::rgb(78, 157, 254);
  // The placeholder is still showing, so the blue stays hidden behind the grey until editing
  // starts or real text is set.
  textView->setTextColor(blue);
  textView->setText("");  // ignored
  EXPECT_EQ(shown(), kPlaceholder);
  EXPECT_EQ(textView->textColor(), kGrey);
  EXPECT_EQ(textView->text(), "");

  beginEditing();
  EXPECT_EQ(textView->textColor(), blue);
  endEditing();
  EXPECT_EQ(textView->textColor(), kGrey);

  textView->setText("园内通知");
  EXPECT_EQ(textView->text(), "园内通知");
  EXPECT_EQ(textView->textColor(), blue);
}

TEST_F(XMTextViewTest, ANewPlaceholderColourRecoloursThePlaceholderShowing) {
  const kit::Color dark = kit::Color::darkGrayColor();
  textView->setPlaceholderColor(dark);
  EXPECT_EQ(textView->textColor(), dark);
  EXPECT_EQ(textView->text(), "");
  textView->setText("有内容");
  // Once real text is set, changing the placeholder colour leaves textColor() black.
  textView->setPlaceholderColor(kGrey);
  EXPECT_EQ(textView->textColor(), kit::Color::blackColor());
}

// Another placeholder replaces the one showing; the old one never turns into text.
TEST_F(XMTextViewTest, ANewPlaceholderReplacesTheOneShowing) {
  textView->setPlaceholder("请输入内容");
  EXPECT_EQ(shown(), "请输入内容");
  EXPECT_EQ(textView->text(), "");
  EXPECT_EQ(textView->textColor(), kGrey);

  textView->setText("写好的");
  textView->setPlaceholder("别的提示");
  EXPECT_EQ(textView->text(), "写好的");
}

TEST_F(XMTextViewTest, OnlyItsOwnEditingMovesThePlaceholder) {
  // A second view with its own placeholder; tapping the fixture's view must leave it untouched.
  auto other = std::make_shared<XMTextView>(kit::Rect{10, 300, 355, 120});
  other->setPlaceholder("另一个");
  screen.root->addSubview(other);
  beginEditing();
  EXPECT_EQ(other->kit::TextView::text(), "另一个");
  EXPECT_EQ(other->textColor(), kGrey);
}

}  // namespace
}  // namespace widgets_test

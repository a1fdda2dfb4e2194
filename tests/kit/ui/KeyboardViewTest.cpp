/*
 * Checks the on-screen keyboard a text field brings up: that every drawn key shows ink centred in
 * it on the right face colour, that each keypad type draws its expected labels and lets only its
 * own characters through typing or pasting, and that tapping named keys types, deletes, shifts,
 * turns pages and handles the return key. EditingField builds a white screen with one field of a
 * given keyboard and return key type, taps it and waits out the keyboard animation, so each test
 * starts editing with the keyboard up. keyboardKeys gives frames relative to the keyboard, so
 * tests offset them by the window's keyboard frame before reading pixels. A RecordingFieldDelegate
 * counts the field's change events, notifications, asked insertions and returns.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/testing/Ink.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/KeyboardKeys.h"
#include "kit/ui/KeyboardView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextRange.h"
#include "kit/ui/TextView.h"
#include "tests/kit/ui/RecordingFieldDelegate.h"

namespace kit {
namespace {

// What a key's letter, name or symbol put inside it.
Ink inkInKey(Canvas& frame, Rect key) { return inkIn(frame, key.insetBy(2, 2)); }

// A field of a keyboard type, editing, with its keyboard up.
class EditingField {
 public:
  // Each EditingField owns its own tester, so a fixture holding one gets a fresh window per test;
  // the checks here fail the test without stopping construction if the field cannot bring up its
  // keyboard.
  explicit EditingField(KeyboardType type, ReturnKeyType returnKey = ReturnKeyType::defaultType)
      : field(std::make_shared<TextField>(Rect{20, 100, 335, 40})) {
    auto root = std::make_shared<View>();
    root->setBackgroundColor(Color::whiteColor());
    field->setKeyboardType(type);
    field->setReturnKeyType(returnKey);
    root->addSubview(field);
    ui.show(root);
    EXPECT_TRUE(ui.tap(*field));
    ui.runFor(keyboardAnimationDuration);
    EXPECT_TRUE(ui.window().isKeyboardVisible());
  }

  UiTester ui;
  std::shared_ptr<TextField> field;
};

class KeyboardViewTest : public ::testing::Test {
 protected:
  EditingField editing{KeyboardType::defaultType};
  // ui refers into editing, so editing must be declared first, since members are built in
  // declaration order.
  UiTester& ui = editing.ui;
};

TEST_F(KeyboardViewTest, EveryKeyShowsItsLetterNameOrSymbolInBlackAtItsMiddle) {
  const Rect keyboard = ui.window().keyboardFrame();
  Canvas& frame = ui.host().drawFrame();
  ui.writeScreenshotNamed("kit-keyboard");
  const auto keys = keyboardKeys(keyboard.width());
  // The Letters row of the keypad table spells these out: 26 letters, two unlabelled symbol keys,
  // 123, space and return.
  ASSERT_EQ(keys.size(), 26u + 5u);
  std::string letters;
  for (const auto& key : keys) {
    // Symbol keys have an empty label, so the trace names them by the numeric value of their face.
    SCOPED_TRACE(key.label.empty() ? "symbol key " + std::to_string(static_cast<int>(key.face)) : key.label);
    const Rect onScreen = key.frame.offsetBy(keyboard.x(), keyboard.y());
    // Ink is read 2 points inside the key's edges, so the key's own outline and the gaps around it
    // are not counted as its letter.
    const Ink ink = inkInKey(frame, onScreen);
    EXPECT_GT(ink.pixels, 10);
    EXPECT_NEAR(ink.box.midX(), onScreen.midX(), 3);
    EXPECT_NEAR(ink.box.midY(), onScreen.midY(), 4);
    // Sampled 3 points in from the top left corner, inside the key but clear of its middle where
    // the ink lies.
    const Color face = frame.colorAt({onScreen.minX() + 3, onScreen.minY() + 3});
    if (isFunctionKey(key.face)) {
      EXPECT_LT(face.blue, 200) << "a function key sits on grey";
    } else {
      EXPECT_GT(face.blue, 250) << "a character key is white";
    }
    if (key.face == KeyboardKeyFace::letter) letters += key.label;
  }
  // Letter keys are visited in drawn order, so one string checks both that all 26 are there and
  // that they run row by row as laid out.
  EXPECT_EQ(letters, "qwertyuiopasdfghjklzxcvbnm");
}

TEST_F(KeyboardViewTest, EachLetterIsItsOwnGlyph) {
  const Rect keyboard = ui.window().keyboardFrame();
  Canvas& frame = ui.host().drawFrame();
  auto inkOf = [&](const std::string& letter) {
    for (const auto& key : keyboardKeys(keyboard.width())) {
      if (key.label == letter) return inkInKey(frame, key.frame.offsetBy(keyboard.x(), keyboard.y()));
    }
    ADD_FAILURE() << "no key " << letter;
    return Ink{};
  };
  // If every letter drew the same shape the three boxes would match; i narrower than half of w and
  // with under half the pixels of m shows each key draws its own glyph.
  const Ink i = inkOf("i"), w = inkOf("w"), m = inkOf("m");
  EXPECT_LT(i.box.width() * 2, w.box.width()) << "i is narrow, w is wide";
  EXPECT_LT(i.pixels * 2, m.pixels);
}

// labels spells every key in drawn order with _ for an unlabelled one; typed is fed both key by
// key and as one insertion, and kept is what the field must hold after either.
struct KeypadCase {
  const char* name;
  KeyboardType type;
  const char* labels;  // of every key, in order
  const char* typed;
  const char* kept;
};

class KeypadTest : public ::testing::TestWithParam<KeypadCase> {
 protected:
  // GetParam is usable in a member initializer here because the fixture derives from
  // TestWithParam; editing again precedes ui, which refers into it.
  EditingField editing{GetParam().type};
  UiTester& ui = editing.ui;
};

TEST_P(KeypadTest, DrawsTheKeysOfTheFieldsType) {
  const KeypadCase& c = GetParam();
  const auto keyboard = ui.find<KeyboardView>();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->keyboardType(), c.type);
  const Rect area = ui.window().keyboardFrame();
  Canvas& frame = ui.host().drawFrame();
  ui.writeScreenshotNamed(std::string("kit-keypad-") + c.name);
  std::string labels;
  for (const auto& key : keyboardKeys(area.width(), c.type)) {
    labels += key.label.empty() ? "_" : key.label;
    SCOPED_TRACE(labels);
    EXPECT_GT(inkInKey(frame, key.frame.offsetBy(area.x(), area.y())).pixels, 10) << "the key shows what it types";
  }
  EXPECT_EQ(labels, c.labels);
}

TEST_P(KeypadTest, TakesFromTypingAndPastesOnlyWhatItsKeysType) {
  const KeypadCase& c = GetParam();
  int changes = 0;
  editing.field->addTarget([&](Control&) { ++changes; }, ControlEvent::editingChanged);
  ui.type(c.typed);
  EXPECT_EQ(editing.field->text(), c.kept) << "typed key by key";
  // One change event per kept code point, counted in code points rather than bytes since kept text
  // may hold multibyte characters such as 号.
  EXPECT_EQ(changes, static_cast<int>(codePointCount(c.kept))) << "a refused key changes nothing";

  editing.field->setText("");
  // insertText hands over the whole string in one go, so the filter must treat a paste as it
  // treats each key.
  ui.host().insertText(c.typed);
  EXPECT_EQ(editing.field->text(), c.kept) << "pasted at once";
}

// For example NumberPad keeps only the digits of abc1-3 8., giving 138, and DecimalPad drops the
// comma and the letters of 3,5.2kg, keeping 35.2.
INSTANTIATE_TEST_SUITE_P(
    Table, KeypadTest,
    ::testing::Values(KeypadCase{"Letters", KeyboardType::defaultType, "qwertyuiopasdfghjklzxcvbnm__123spacereturn",
                                 "ab 1-号", "ab 1-号"},
                      KeypadCase{"NumberPad", KeyboardType::numberPad, "1234567890_", "abc1-3 8.", "138"},
                      KeypadCase{"PhonePad", KeyboardType::phonePad, "123456789+*#0_", "+86 138x*#", "+86138*#"},
                      KeypadCase{"DecimalPad", KeyboardType::decimalPad, "123456789.0_", "3,5.2kg", "35.2"},
                      KeypadCase{"NumbersAndPunctuation", KeyboardType::numbersAndPunctuation,
                                 "1234567890-/:;()$&@\".,?!'#+=_spacereturn", "1米72.5cm", "172.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// MARK: typing by tapping keys

struct KeyTapCase {
  // taps names each key by what it shows; text is the field's final text and changes counts the
  // taps that altered it, page turns and shift not among them.
  const char* name;
  KeyboardType type;
  std::vector<const char*> taps;  // key names
  const char* text;
  int changes;
};

class KeyTapTest : public ::testing::TestWithParam<KeyTapCase> {
 protected:
  // The watcher both hears the field's events and serves as its delegate, so it sees what each key
  // asks to insert as well as what changed.
  void SetUp() override {
    watcher->watch(*editing.field);
    editing.field->setDelegate(watcher);
  }

  EditingField editing{GetParam().type};
  UiTester& ui = editing.ui;
  std::shared_ptr<RecordingFieldDelegate> watcher = std::make_shared<RecordingFieldDelegate>();
};

// Shift lasts one letter and the pages turn as drawn: each name is only found on the page it is
// drawn on, so a key on the wrong page fails the tap.
TEST_P(KeyTapTest, TappedKeysTypeWhatTheyShowOnceEach) {
  const KeyTapCase& c = GetParam();
  for (const char* key : c.taps) ASSERT_TRUE(ui.tapKey(key)) << key;
  EXPECT_EQ(editing.field->text(), c.text);
  EXPECT_EQ(watcher->changedEvents, c.changes);
  EXPECT_EQ(watcher->changeNotifications, c.changes);
  EXPECT_EQ(watcher->asked.size(), static_cast<std::size_t>(c.changes)) << "each key asks the delegate once";
  EXPECT_TRUE(editing.field->isFirstResponder()) << "tapping keys keeps the field editing";
}

// In Letters, shift, 123, #+= and ABC only turn pages, and delete removes the euro sign just
// typed; H, i, space, 4, 2, the euro sign, delete and w make the 8 changes that leave Hi 42w.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTapTest,
    ::testing::Values(
        KeyTapCase{"Letters",
                   KeyboardType::defaultType,
                   {"shift", "H", "i", "space", "123", "4", "2", "#+=", "\u20ac", "delete", "ABC", "w"},
                   "Hi 42w",
                   8},
        KeyTapCase{"NumberPad", KeyboardType::numberPad, {"1", "3", "8", "delete", "0"}, "130", 5},
        KeyTapCase{"PhonePad", KeyboardType::phonePad, {"+*#", "+", "123", "8", "6", "+*#", "*", "#"}, "+86*#", 5},
        KeyTapCase{"DecimalPad", KeyboardType::decimalPad, {"3", ".", "5"}, "3.5", 3},
        KeyTapCase{"NumbersAndPunctuation",
                   KeyboardType::numbersAndPunctuation,
                   {"1", "7", "2", ".", "5", "#+=", "%", "123", "-"},
                   "172.5%-",
                   7}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks every listed page of every listed type, pages a type may never show included; each
// letter-faced key must be one code point that typableText passes unchanged for that type, so no
// key draws a character its field would refuse.
TEST(KeyboardKeysTest, EveryDrawnCharacterKeyIsOneItsKeypadTypes) {
  for (KeyboardType type :
       {KeyboardType::defaultType, KeyboardType::asciiCapable, KeyboardType::numbersAndPunctuation, KeyboardType::url,
        KeyboardType::numberPad, KeyboardType::phonePad, KeyboardType::emailAddress, KeyboardType::decimalPad}) {
    for (KeyboardPage page : {KeyboardPage::letters, KeyboardPage::capitals, KeyboardPage::numbers,
                              KeyboardPage::symbols, KeyboardPage::digits, KeyboardPage::phoneSymbols}) {
      for (const auto& key : keyboardKeys(375, type, page, ReturnKeyType::defaultType)) {
        if (key.face != KeyboardKeyFace::letter) continue;
        SCOPED_TRACE(key.label);
        EXPECT_EQ(codePointCount(key.label), 1u);
        EXPECT_EQ(typableText(type, key.label), key.label) << "a drawn key the field refuses";
      }
    }
  }
}

TEST(KeyboardKeysTest, ATouchPressesTheKeyUnderItOrTheNearestOneInAGap) {
  // The phone pad's symbols page with a Done return key, the page that holds *, + and #.
  const auto keys = keyboardKeys(375, KeyboardType::phonePad, KeyboardPage::phoneSymbols, ReturnKeyType::done);
  auto named = [&](const std::string& name) {
    for (const auto& key : keys) {
      if (keyName(key) == name) return key.frame;
    }
    ADD_FAILURE() << "no key " << name;
    return Rect{};
  };
  const Rect star = named("*"), plus = named("+"), hash = named("#");
  const struct {
    const char* where;
    Point point;
    const char* key;  // nullptr for none
  } cases[] = {
      {"inside", star.center(), "*"},
      {"in the gap below, nearer the key above", {star.midX(), star.maxY() + 2}, "*"},
      {"in the gap above the bottom row, nearer it", {plus.midX(), plus.minY() - 2}, "+"},
      {"at the right edge", {374.5, hash.midY()}, "#"},
      {"where this page has no key", {plus.midX(), 30}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const KeyboardKey* key = keyAt(keys, c.point);
    if (!c.key) {
      EXPECT_EQ(key, nullptr);
    } else {
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(keyName(*key), c.key);
    }
  }
}

TEST(KeyTapDeleteTest, DeleteRemovesOneWholeCharacter) {
  EditingField editing{KeyboardType::defaultType};
  // 宝 is one code point and the emoji lies outside the basic plane, four bytes in UTF-8; delete
  // must remove each whole, and a third delete on empty text leaves it empty.
  editing.field->setText("宝\U0001F600");
  ASSERT_TRUE(editing.ui.tapKey("delete"));
  EXPECT_EQ(editing.field->text(), "宝");
  ASSERT_TRUE(editing.ui.tapKey("delete"));
  EXPECT_EQ(editing.field->text(), "");
  ASSERT_TRUE(editing.ui.tapKey("delete"));
  EXPECT_EQ(editing.field->text(), "");
}

TEST(KeyTapLimitTest, AFieldsLimitHoldsForTappedKeysAsForTyping) {
  EditingField editing{KeyboardType::numberPad};
  auto watcher = std::make_shared<RecordingFieldDelegate>();
  watcher->watch(*editing.field);
  // With a limit of 2 the delegate refuses the third digit; it is still asked, so asked holds all
  // three keys while the change counts stop at 2.
  watcher->limit = 2;
  editing.field->setDelegate(watcher);
  for (const char* key : {"1", "2", "3"}) ASSERT_TRUE(editing.ui.tapKey(key));
  EXPECT_EQ(editing.field->text(), "12");
  EXPECT_EQ(watcher->asked, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(watcher->changedEvents, 2) << "a refused key changes nothing";
  EXPECT_EQ(watcher->changeNotifications, 2);
}

struct ReturnKeyCase {
  ReturnKeyType type;
  const char* title;
};

class ReturnKeyTest : public ::testing::TestWithParam<ReturnKeyCase> {};

TEST_P(ReturnKeyTest, ReadsAsTheFieldsReturnKeyTypeAndAsksItsDelegate) {
  // Titles come from the table below, so a key drawn with the wrong title for its return key type
  // fails the tap.
  EditingField editing{KeyboardType::defaultType, GetParam().type};
  auto watcher = std::make_shared<RecordingFieldDelegate>();
  watcher->watch(*editing.field);
  editing.field->setDelegate(watcher);
  editing.field->setText("ab");
  ASSERT_TRUE(editing.ui.tapKey(GetParam().title));
  EXPECT_EQ(watcher->returns, 1);
  EXPECT_EQ(watcher->endOnExitEvents, 1);
  EXPECT_EQ(editing.field->text(), "ab") << "Return is never typed into a field";
  EXPECT_EQ(watcher->changedEvents, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReturnKeyTest,
    ::testing::Values(ReturnKeyCase{ReturnKeyType::defaultType, "return"}, ReturnKeyCase{ReturnKeyType::go, "Go"},
                      ReturnKeyCase{ReturnKeyType::next, "Next"}, ReturnKeyCase{ReturnKeyType::search, "Search"},
                      ReturnKeyCase{ReturnKeyType::send, "Send"}, ReturnKeyCase{ReturnKeyType::done, "Done"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(KeyTapTextViewTest, TheReturnKeyStartsANewLineInATextView) {
  UiTester ui;
  auto root = std::make_shared<View>();
  auto textView = std::make_shared<TextView>(Rect{20, 100, 335, 100});
  root->addSubview(textView);
  ui.show(root);
  ASSERT_TRUE(ui.tap(*textView));
  // Unlike a field, a text view types the return key as a newline; shift then capitalizes the next
  // letter only.
  for (const char* key : {"o", "k", "return", "shift", "Y"}) ASSERT_TRUE(ui.tapKey(key)) << key;
  EXPECT_EQ(textView->text(), "ok\nY");
}

}  // namespace
}  // namespace kit

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/KeyboardKeys.h"
#include "kit/ui/KeyboardView.h"
#include "kit/ui/TextField.h"

namespace kit {
namespace {

// The dark pixels inside a key: what its letter, name or symbol put there.
struct KeyInk {
  int pixels = 0;
  Rect box;  // around them, in points
};

KeyInk inkIn(Canvas& frame, Rect key) {
  KeyInk ink;
  double minX = key.maxX(), minY = key.maxY(), maxX = key.minX(), maxY = key.minY();
  for (double y = key.minY() + 2; y < key.maxY() - 2; y += 0.5) {
    for (double x = key.minX() + 2; x < key.maxX() - 2; x += 0.5) {
      const Color c = frame.colorAt({x, y});
      if (c.red > 80 || c.green > 80 || c.blue > 80) continue;
      ++ink.pixels;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (ink.pixels > 0) ink.box = {minX, minY, maxX - minX, maxY - minY};
  return ink;
}

// A field of a keyboard type, editing, with its keyboard up.
class EditingField {
 public:
  explicit EditingField(KeyboardType type) : field(std::make_shared<TextField>(Rect{20, 100, 335, 40})) {
    auto root = std::make_shared<View>();
    root->setBackgroundColor(Color::whiteColor());
    field->setKeyboardType(type);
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
  UiTester& ui = editing.ui;
};

TEST_F(KeyboardViewTest, EveryKeyShowsItsLetterNameOrSymbolInBlackAtItsMiddle) {
  const Rect keyboard = ui.window().keyboardFrame();
  Canvas& frame = ui.host().drawFrame();
  ui.writeScreenshotNamed("kit-keyboard");
  const auto keys = keyboardKeys(keyboard.width());
  ASSERT_EQ(keys.size(), 26u + 5u);
  std::string letters;
  for (const auto& key : keys) {
    SCOPED_TRACE(key.label.empty() ? "symbol key " + std::to_string(static_cast<int>(key.face)) : key.label);
    const Rect onScreen = key.frame.offsetBy(keyboard.x(), keyboard.y());
    const KeyInk ink = inkIn(frame, onScreen);
    EXPECT_GT(ink.pixels, 10);
    EXPECT_NEAR(ink.box.midX(), onScreen.midX(), 3);
    EXPECT_NEAR(ink.box.midY(), onScreen.midY(), 4);
    const Color face = frame.colorAt({onScreen.minX() + 3, onScreen.minY() + 3});
    if (isFunctionKey(key.face)) {
      EXPECT_LT(face.blue, 200) << "a function key sits on grey";
    } else {
      EXPECT_GT(face.blue, 250) << "a character key is white";
    }
    if (key.face == KeyboardKeyFace::letter) letters += key.label;
  }
  EXPECT_EQ(letters, "QWERTYUIOPASDFGHJKLZXCVBNM");
}

TEST_F(KeyboardViewTest, EachLetterIsItsOwnGlyph) {
  const Rect keyboard = ui.window().keyboardFrame();
  Canvas& frame = ui.host().drawFrame();
  auto inkOf = [&](const std::string& letter) {
    for (const auto& key : keyboardKeys(keyboard.width())) {
      if (key.label == letter) return inkIn(frame, key.frame.offsetBy(keyboard.x(), keyboard.y()));
    }
    ADD_FAILURE() << "no key " << letter;
    return KeyInk{};
  };
  const KeyInk i = inkOf("I"), w = inkOf("W"), m = inkOf("M");
  EXPECT_LT(i.box.width() * 2, w.box.width()) << "I is narrow, W is wide";
  EXPECT_LT(i.pixels * 2, m.pixels);
}

struct KeypadCase {
  const char* name;
  KeyboardType type;
  const char* labels;  // of every key, in order
  const char* typed;
  const char* kept;
};

class KeypadTest : public ::testing::TestWithParam<KeypadCase> {
 protected:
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
    EXPECT_GT(inkIn(frame, key.frame.offsetBy(area.x(), area.y())).pixels, 10) << "the key shows what it types";
  }
  EXPECT_EQ(labels, c.labels);
}

TEST_P(KeypadTest, TakesFromTypingAndPastesOnlyWhatItsKeysType) {
  const KeypadCase& c = GetParam();
  int changes = 0;
  editing.field->addTarget([&](Control&) { ++changes; }, ControlEvent::editingChanged);
  ui.type(c.typed);
  EXPECT_EQ(editing.field->text(), c.kept) << "typed key by key";
  EXPECT_EQ(changes, static_cast<int>(codePointCount(c.kept))) << "a refused key changes nothing";

  editing.field->setText("");
  ui.host().insertText(c.typed);
  EXPECT_EQ(editing.field->text(), c.kept) << "pasted at once";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeypadTest,
    ::testing::Values(KeypadCase{"Letters", KeyboardType::defaultType, "QWERTYUIOPASDFGHJKLZXCVBNM__123spacereturn",
                                 "ab 1-号", "ab 1-号"},
                      KeypadCase{"NumberPad", KeyboardType::numberPad, "1234567890_", "abc1-3 8.", "138"},
                      KeypadCase{"PhonePad", KeyboardType::phonePad, "123456789+*#0_", "+86 138x*#", "+86138*#"},
                      KeypadCase{"DecimalPad", KeyboardType::decimalPad, "123456789.0_", "3,5.2kg", "35.2"},
                      KeypadCase{"NumbersAndPunctuation", KeyboardType::numbersAndPunctuation,
                                 "1234567890-/:;()$&@\".,?!'#+=_ABCspacereturn", "1米72.5cm", "172.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kit

#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/gfx/TextLayout.h"
#include "kit/ui/KeyboardKeys.h"
#include "kit/ui/View.h"

namespace kit {

// The on-screen keyboard's area: a grey panel with the keys of the first responder's keypad.
// A tapped key types into the first responder through the window, as the host's keyboard does:
// characters and space as text, backspace and return as those keys; shift and the mode change
// keys turn the page. Shift lasts for one letter.
class KeyboardView : public View {
 public:
  explicit KeyboardView(Rect frame);

  // The first responder's accessory, across the top above the keys (nullptr for none).
  void setAccessoryView(std::shared_ptr<View> accessory);
  double accessoryHeight() const { return accessory_ ? accessory_->bounds().height() : 0; }

  // The keys of a keypad, on its first page, with the return key reading as `returnKey` says.
  void setKeypad(KeyboardType type, ReturnKeyType returnKey);
  KeyboardType keyboardType() const { return type_; }
  ReturnKeyType returnKeyType() const { return returnKey_; }
  KeyboardPage page() const { return page_; }

  // The keys shown now, in the keys' area.
  std::vector<KeyboardKey> keys() const;
  // Where the key of that name (see keyName) is shown, in this view's coordinates.
  std::optional<Rect> frameOfKey(std::string_view name) const;

  void layoutSubviews() override;
  void draw(Canvas& canvas) override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  // The keys for the current keypad, page and width, with their labels laid out once rather
  // than on every frame.
  void makeKeysIfNeeded();
  void setPage(KeyboardPage page);
  void keysChanged();
  // The index of the key under a touch, if one is.
  std::optional<std::size_t> keyIndexUnder(const Touches& touches);
  void setPressed(std::optional<std::size_t> index);
  void press(const KeyboardKey& key);
  Color keyColor(const KeyboardKey& key, bool pressed) const;

  std::shared_ptr<View> accessory_;
  KeyboardType type_ = KeyboardType::defaultType;
  ReturnKeyType returnKey_ = ReturnKeyType::defaultType;
  KeyboardPage page_ = KeyboardPage::letters;
  std::vector<KeyboardKey> keys_;
  std::vector<TextLayout> labels_;  // one per key
  double keysWidth_ = -1;           // negative when the keys must be made again
  std::optional<std::size_t> pressed_;
};

}  // namespace kit

#pragma once

#include <memory>
#include <vector>

#include "kit/gfx/TextLayout.h"
#include "kit/ui/KeyboardKeys.h"
#include "kit/ui/View.h"

namespace kit {

// The on-screen keyboard's area: a grey panel with the keys of the first responder's keypad,
// drawn only for their look; typed text comes from the host.
class KeyboardView : public View {
 public:
  explicit KeyboardView(Rect frame);

  // The first responder's accessory, across the top above the keys (nullptr for none).
  void setAccessoryView(std::shared_ptr<View> accessory);
  KeyboardType keyboardType() const { return type_; }
  void setKeyboardType(KeyboardType type);
  double accessoryHeight() const { return accessory_ ? accessory_->bounds().height() : 0; }

  void layoutSubviews() override;
  void draw(Canvas& canvas) override;

 private:
  struct KeyCap {
    KeyboardKey key;
    TextLayout label;
  };
  // The keys for the current type and width, their labels laid out once rather than on every
  // frame.
  const std::vector<KeyCap>& keyCaps();

  std::shared_ptr<View> accessory_;
  KeyboardType type_ = KeyboardType::defaultType;
  std::vector<KeyCap> keyCaps_;
  double keyCapsWidth_ = -1;  // negative when the keys must be made again
};

}  // namespace kit

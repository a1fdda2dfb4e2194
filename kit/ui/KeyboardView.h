#pragma once

#include "kit/ui/View.h"

namespace kit {

// The on-screen keyboard's area: a grey panel with rows of keys, drawn only for its look; typed
// text comes from the host.
class KeyboardView : public View {
 public:
  explicit KeyboardView(Rect frame);
  void draw(Canvas& canvas) override;
};

}  // namespace kit

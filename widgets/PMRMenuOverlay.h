#pragma once

#include "kit/ui/View.h"

// Clear cover over the host that holds the popup menu; a tap on it closes every menu inside.
class PMRMenuOverlay : public kit::View {
 public:
  explicit PMRMenuOverlay(kit::Rect frame);

  void touchesEnded(const kit::Touches& touches) override;
};

#pragma once

#include <functional>

#include "kit/ui/View.h"

namespace kit {

// The view of a container controller: each layout pass places the children through the
// controller, which knows the bars and which children are on screen.
class ViewControllerContainerView : public View {
 public:
  using View::View;

  void setLayoutAction(std::function<void()> action) { layoutAction_ = std::move(action); }
  void layoutSubviews() override {
    if (layoutAction_) layoutAction_();
  }

 private:
  std::function<void()> layoutAction_;
};

}  // namespace kit

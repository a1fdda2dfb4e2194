#pragma once

#include <memory>

#include "kit/ui/TapGestureRecognizer.h"

namespace kit {

class View;

// While the keyboard is up, a tap anywhere on the view ends editing; the tap still reaches what
// it hit. With the keyboard down it stays out of the way.
class EndEditingTap : public TapGestureRecognizer {
 public:
  static void install(const std::shared_ptr<View>& view);

 protected:
  void touchesBegan(const Touches& touches) override;

 private:
  EndEditingTap();
};

}  // namespace kit

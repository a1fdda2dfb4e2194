#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Geometry.h"

namespace kit {
class TextField;
class View;
}  // namespace kit

// The plain text field the account forms lay over their row images.
class FormField {
 public:
  // A field of the system font at `fontSize`, added to `parent`.
  static std::shared_ptr<kit::TextField> add(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                             const std::string& placeholder, double fontSize);

 private:
  FormField() = delete;
};

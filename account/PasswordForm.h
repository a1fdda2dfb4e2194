#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class TextField;
class View;
}  // namespace kit

// The look the password reset and change forms share: rows of fields over white row images on
// a light grey screen.
class PasswordForm {
 public:
  static constexpr kit::Color backgroundColor = kit::Color::rgb(243, 243, 243);

  // 44 points on screens at most 320 points wide, 48 on wider ones.
  static double rowHeight();
  static bool isNarrowScreen();
  // The white row image "tx_white_btn", stretched with 5-point caps.
  static void addRowImage(const std::shared_ptr<kit::View>& parent, kit::Rect frame);
  // A 15-point field over a row.
  static std::shared_ptr<kit::TextField> addField(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                                  const std::string& placeholder);

 private:
  PasswordForm() = delete;
};

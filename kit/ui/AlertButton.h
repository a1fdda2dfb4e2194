#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"

namespace kit {

// How the alert and the action sheet draw a button: the cancel button in bold, a destructive one
// in red, the others in the platform's blue.
enum class AlertButtonRole { normal, cancel, destructive };

inline constexpr Color alertButtonBlue = Color::rgb(0, 122, 255);
inline constexpr Color alertSeparatorColor = Color::rgb(200, 199, 204);
inline constexpr double alertButtonHeight = 44;

// A borderless button that runs `onTap` on touch-up-inside.
std::shared_ptr<Button> makeAlertButton(const std::string& title, AlertButtonRole role, double fontSize,
                                        std::function<void()> onTap);
// A hairline between buttons.
std::shared_ptr<View> makeAlertSeparator();

}  // namespace kit

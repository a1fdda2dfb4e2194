#pragma once

#include <memory>

namespace kit {
class View;
}

// A tap anywhere on a form hides the keyboard; the tap still reaches the control under it.
void hideKeyboardOnTap(const std::shared_ptr<kit::View>& view);

#pragma once

#include "kit/foundation/Value.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

// The child in the growth headers: the avatar (the placeholder of the child's sex until the
// picture arrives) and the name, from a "/User/kidinfo" dictionary.
void showKidHeader(kit::Button& avatar, kit::Label& name, const kit::Value& kid);

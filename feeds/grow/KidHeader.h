#pragma once

#include "feeds/grow/KidCard.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

// The child in the growth headers: the avatar (the placeholder of the child's sex until the
// picture arrives) and the name.
void showKidHeader(kit::Button& avatar, kit::Label& name, const KidCard& kid);

#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"
#include "kit/ui/photos/MediaAccess.h"

namespace kit {

class Label;

// What a picker shows in place of the camera or the pictures when the person has not allowed it.
std::shared_ptr<Label> makeAccessLockedLabel(Rect frame, MediaKind kind);

}  // namespace kit

#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"
#include "kit/ui/View.h"
#include "services/chatkit/ChatInputDelegate.h"

namespace services {

// The input bar every conversation screen gets unless told otherwise, `width` wide and as high
// as it needs; it reports to `delegate`.
std::shared_ptr<kit::View> makeChatInputBar(std::weak_ptr<ChatInputDelegate> delegate, double width);

}  // namespace services

#pragma once

#include <memory>

#include "services/chatkit/ChatInputDelegate.h"
#include "services/chatkit/ChatInputToolbar.h"

namespace services {

// The input toolbar every conversation screen gets unless told otherwise, `width` wide, sized for
// that width and as high as it needs; it reports to `delegate`.
// Holding its voice button records a sound file of the held length among the caches.
std::shared_ptr<ChatInputToolbar> makeChatInputBar(std::weak_ptr<ChatInputDelegate> delegate, double width);

}  // namespace services

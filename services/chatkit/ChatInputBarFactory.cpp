#include "services/chatkit/ChatInputBarFactory.h"

#include <utility>

#include "services/chatkit/PlainChatInputBar.h"

namespace services {

std::shared_ptr<kit::View> makeChatInputBar(std::weak_ptr<ChatInputDelegate> delegate, double width) {
  return PlainChatInputBar::make({0, 0, width, PlainChatInputBar::height}, std::move(delegate));
}

}  // namespace services

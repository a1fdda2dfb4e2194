#include "services/chatkit/ChatInputBarFactory.h"

#include <utility>

namespace services {

std::shared_ptr<ChatInputToolbar> makeChatInputBar(std::weak_ptr<ChatInputDelegate> delegate, double width) {
  auto toolbar = ChatInputToolbar::make({0, 0, width, 0}, ChatInputToolbar::optionsForWidth(width));
  toolbar->setDelegate(std::move(delegate));
  return toolbar;
}

}  // namespace services

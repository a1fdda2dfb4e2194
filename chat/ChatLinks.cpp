#include "chat/ChatLinks.h"

#include "kit/ui/ViewController.h"

void openContactList(kit::ViewController& /*from*/) {}

void openUserDetail(kit::ViewController& /*from*/, const std::string& /*easeName*/,
                    const std::optional<std::string>& /*groupNickName*/, bool /*fromChat*/) {}

void openGroupChatDetail(kit::ViewController& /*from*/, const std::string& /*groupId*/) {}

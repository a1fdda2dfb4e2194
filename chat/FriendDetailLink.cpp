#include "chat/FriendDetailLink.h"

void openFriendDetail(kit::ViewController& /*from*/, const std::string& /*easeUser*/, int /*flag*/) {}

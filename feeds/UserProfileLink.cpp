#include "feeds/UserProfileLink.h"

#include "chat/ChatLinks.h"

void openUserProfile(kit::ViewController& from, const std::string& easeName) { openUserDetail(from, easeName); }

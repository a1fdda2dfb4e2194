#pragma once

#include <string>

namespace kit {
class ViewController;
}

// Opens a user's profile from the friend-finding screens, with the profile's flag: 1 from a
// request, the search's "status" from a result. The profile screen belongs to another part of the
// application; until it is wired here, the tap opens nothing.
void openFriendDetail(kit::ViewController& from, const std::string& easeUser, int flag);

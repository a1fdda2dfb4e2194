#pragma once

#include <string>

namespace kit {
class ViewController;
}

// Opens a user's profile from a feed (an avatar or a tapped name). The profile screen is not
// built yet, so this is the one place to push it from once it is; until then it does nothing.
void openUserProfile(kit::ViewController& from, const std::string& easeName);

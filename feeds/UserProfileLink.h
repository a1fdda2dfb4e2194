#pragma once

#include <string>

namespace kit {
class ViewController;
}

// Opens a user's profile from a feed (an avatar or a tapped name), pushed on the screen's
// navigation stack.
void openUserProfile(kit::ViewController& from, const std::string& easeName);

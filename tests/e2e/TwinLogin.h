#pragma once

#include <filesystem>

namespace e2e {

// Hands the login a window's program stored on its device (its user defaults, documents and
// keychain) to the twins, which read the test's own home: a twin of a logged-in screen then asks
// the school service for what the window shows and lays it out alike.
void shareLoginWithTwins(const std::filesystem::path& deviceHome, const std::filesystem::path& deviceKeychain);

}  // namespace e2e

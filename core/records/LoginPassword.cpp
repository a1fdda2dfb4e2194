#include "core/records/LoginPassword.h"

#include "kit/foundation/Keychain.h"

namespace {

constexpr const char* kItem = "PmrLoginPassword";

}  // namespace

// A keychain that cannot be written logs why; the login goes on without the saved password.
void LoginPassword::save(const std::string& password) {
  (void)kit::Keychain::standard().setPassword(kItem, "", password);
}

std::string LoginPassword::saved() { return kit::Keychain::standard().passwordString(kItem, "").value_or(""); }

void LoginPassword::forget() { (void)kit::Keychain::standard().remove(kItem, ""); }

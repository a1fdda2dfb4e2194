#include "core/records/LoginPassword.h"

#include "kit/foundation/Keychain.h"

namespace {

constexpr const char* kItem = "PmrLoginPassword";

}  // namespace

void LoginPassword::save(const std::string& password) { kit::Keychain::standard().setPassword(kItem, "", password); }

std::string LoginPassword::saved() { return kit::Keychain::standard().passwordString(kItem, "").value_or(""); }

void LoginPassword::forget() { kit::Keychain::standard().remove(kItem, ""); }

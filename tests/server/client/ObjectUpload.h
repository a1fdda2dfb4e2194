#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Data.h"

namespace client_test {

class ClientService;

// Puts bytes into the service's object store as the application does (with the signed-in login's
// upload credential), under the given key; runs the main loop until the put is done and fails the
// test when it did not succeed.
void uploadObject(ClientService& service, const std::string& key, kit::Data bytes = {0xff, 0xd8, 0xff});

// A key of the folder named as the application names the signed-in login's uploads, ending in `name`.
std::string ownUploadKey(const std::string& folder, const std::string& name);

// The key behind a child's photo's link ("p/<expiry>/<signature>/<key>") in a reply; nothing for
// an address that is no such link.
std::optional<std::string> keyBehindLink(const std::string& address);

}  // namespace client_test

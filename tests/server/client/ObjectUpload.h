#pragma once

#include <string>

#include "kit/foundation/Data.h"

namespace client_test {

class ClientService;

// Puts bytes into the service's object store as the application does, under the given key;
// runs the main loop until the put is done and fails the test when it did not succeed.
void uploadObject(ClientService& service, const std::string& key, kit::Data bytes = {0xff, 0xd8, 0xff});

}  // namespace client_test

#pragma once

#include <string_view>

namespace services {

// A messaging account name or group id: 1 to 64 letters, digits, "_", "-" or ".", not starting
// with ".". Names name files on the device, so nothing else passes.
bool isValidMessagingName(std::string_view name);

// "admin", "kindergarten" and "user": the service's system channels, never an account.
bool isReservedMessagingSender(std::string_view name);

}  // namespace services

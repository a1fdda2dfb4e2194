#pragma once

#include <string_view>

namespace school {

// A messaging user name or group id: 1 to 64 letters, digits, "_", "-" or ".", not starting
// with "." (the clients name files after them).
bool isValidRelayName(std::string_view name);

// "admin", "kindergarten" and "user": the service's own senders, never a client's.
bool isReservedRelaySender(std::string_view name);

}  // namespace school

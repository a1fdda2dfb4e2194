#pragma once

#include <string>
#include <string_view>

namespace school {

// Where the relay serves a kept file: "<prefix>/files/<name>", the name being 32 lower-case
// hexadecimal digits (128 random bits), a dot and an extension of 1 to 5 lower-case letters or
// digits. A message may only point at such an address, never at a file on the sender's device
// or on another host.
bool isRelayAttachmentAddress(std::string_view address, std::string_view prefix);

}  // namespace school

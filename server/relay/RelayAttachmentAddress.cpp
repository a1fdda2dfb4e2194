/*
 * Accepts an address only when it is the relay's files folder under `prefix` followed by a
 * well-formed attachment name.
 */
#include "server/relay/RelayAttachmentAddress.h"

#include <string>

#include "server/relay/RelayAttachmentFiles.h"

namespace school {

bool isRelayAttachmentAddress(std::string_view address, std::string_view prefix) {
  const std::string folder = std::string(prefix) + "/files/";
  return address.starts_with(folder) && RelayAttachmentFiles::isValidName(address.substr(folder.size()));
}

}  // namespace school

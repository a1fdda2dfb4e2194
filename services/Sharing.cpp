/*
 * Gives a platform its own share content when it has some, otherwise the general content.
 */
#include "services/Sharing.h"

namespace services {

const ShareContent& ShareParameters::contentFor(SharePlatform platform) const {
  auto found = platformContent.find(platform);
  return found == platformContent.end() ? general : found->second;
}

}  // namespace services

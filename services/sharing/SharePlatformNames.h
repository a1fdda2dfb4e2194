#pragma once

#include <string>

#include "services/Sharing.h"

namespace services {

// The name people see on the platform's button.
std::string sharePlatformTitle(SharePlatform platform);
// The platform's name in records ("wechat_friends", "sms" ...).
std::string sharePlatformIdentifier(SharePlatform platform);

}  // namespace services

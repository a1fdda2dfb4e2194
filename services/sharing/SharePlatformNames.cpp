/*
 * Maps each share platform to the title on its button and to its identifier in outbox records.
 */
#include "services/sharing/SharePlatformNames.h"

namespace services {

std::string sharePlatformTitle(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::wechatFriends: return "微信好友";
    case SharePlatform::wechatMoments: return "微信朋友圈";
    case SharePlatform::qq: return "QQ";
    case SharePlatform::qqFriend: return "QQ好友";
    case SharePlatform::sms: return "短信";
    case SharePlatform::weibo: return "新浪微博";
  }
  // Reached only for a value outside the listed platforms, for example one cast from an integer;
  // the title is then empty.
  return {};
}

std::string sharePlatformIdentifier(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::wechatFriends: return "wechat_friends";
    case SharePlatform::wechatMoments: return "wechat_moments";
    case SharePlatform::qq: return "qq";
    case SharePlatform::qqFriend: return "qq_friend";
    case SharePlatform::sms: return "sms";
    case SharePlatform::weibo: return "weibo";
  }
  // In the same case the identifier is empty.
  return {};
}

}  // namespace services

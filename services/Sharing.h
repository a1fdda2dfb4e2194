#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"

namespace kit {
class View;
}

namespace services {

// Where content can go. The share sheet offers the general platforms; the one-platform editor
// also takes the friend sub-platforms.
enum class SharePlatform { wechatFriends, wechatMoments, qq, qqFriend, sms, weibo };

// automatic: the platform picks (a web page when there is a link, else image or text).
enum class ShareContentType { automatic, text };

// What one platform receives. Images are URLs, file paths or bundle image names.
struct ShareContent {
  std::string text;
  std::string title;
  std::string url;
  std::vector<std::string> images;
  std::string thumbImage;
  ShareContentType type = ShareContentType::automatic;
};

// The general content and, for some platforms, content of their own.
struct ShareParameters {
  ShareContent general;
  std::map<SharePlatform, ShareContent> platformContent;

  const ShareContent& contentFor(SharePlatform platform) const;
};

// The sharing service's app key and each platform's keys, from the settings ("sharing").
struct SharingRegistration {
  std::string appKey;
  std::string wechatAppId;
  std::string wechatAppSecret;
  std::string qqAppId;
  std::string qqAppKey;
  std::string weiboAppKey;
  std::string weiboAppSecret;
  std::string weiboRedirectUrl;
};

// How far a share came; a share that failed reports its error instead.
enum class ShareState { begin, success, cancel };

// Shares content to the outside platforms, on the main thread. Each share reports its states to
// its handler on the main run loop: begin once a platform is chosen, then success, cancel or the
// error it failed with. `platform` is empty when no platform was chosen (the sheet was cancelled,
// or could not be shown).
class Sharing {
 public:
  using StateHandler = std::function<void(std::optional<SharePlatform> platform, const kit::Result<ShareState>& state)>;

  virtual ~Sharing() = default;

  // Once at start-up, before any share.
  virtual void registerApp(const SharingRegistration& registration) = 0;

  // A sheet over the window of `view` offering `platforms` in the order given.
  virtual void showShareSheet(kit::View& view, const std::vector<SharePlatform>& platforms,
                              const ShareParameters& parameters, StateHandler handler) = 0;
  // The editor of one platform over the key window, without a choice of platforms.
  virtual void showShareEditor(SharePlatform platform, const ShareParameters& parameters, StateHandler handler) = 0;
};

}  // namespace services

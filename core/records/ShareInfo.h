#pragma once

#include <memory>
#include <optional>

#include "kit/foundation/Value.h"
#include "services/Sharing.h"

namespace kit {
class View;
}

// Shares one item (text, title, link, one picture) through the installed sharing client, and
// reports the outcome with a toast: "分享成功", the error's description, or "用户取消" when a
// chosen platform was cancelled. Main thread only.
class ShareInfo {
 public:
  // The share sheet over `view`'s window; anything but a dictionary shares the defaults.
  static void share(const kit::Value& content, const std::shared_ptr<kit::View>& view);
  // The share editor of a QQ friend, and of a WeChat friend.
  static void shareQQ(const kit::Value& content);
  static void shareWeixin(const kit::Value& content);
  // The share sheet when `view` is given, otherwise the editor of `tpye`.
  static void shareInfo(const kit::Value& content, std::optional<services::SharePlatform> tpye,
                        const std::shared_ptr<kit::View>& view);

 private:
  ShareInfo() = delete;
};

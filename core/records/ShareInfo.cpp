#include "core/records/ShareInfo.h"

#include <vector>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/ShareInfoContent.h"
#include "kit/foundation/Log.h"
#include "kit/ui/Toast.h"
#include "kit/ui/View.h"
#include "services/Sharing.h"

namespace {

using services::SharePlatform;
using services::ShareState;

const std::vector<SharePlatform> kSheetPlatforms = {SharePlatform::wechatFriends, SharePlatform::wechatMoments,
                                                    SharePlatform::qq, SharePlatform::sms, SharePlatform::weibo};

void showOutcome(std::optional<SharePlatform> platform, const kit::Result<ShareState>& state) {
  if (!state) {
    kit::Toast::show(state.error().description);
    return;
  }
  switch (*state) {
    case ShareState::success: kit::Toast::show("分享成功"); break;
    case ShareState::cancel:
      // Cancelling the sheet itself, before any platform was chosen, is no news.
      if (platform) kit::Toast::show("用户取消");
      break;
    case ShareState::begin: break;
  }
}

}  // namespace

void ShareInfo::share(const kit::Value& content, const std::shared_ptr<kit::View>& view) {
  shareInfo(FuncPublic::objToDic(content), std::nullopt, view);
}

void ShareInfo::shareQQ(const kit::Value& content) { shareInfo(content, SharePlatform::qqFriend, nullptr); }

void ShareInfo::shareWeixin(const kit::Value& content) { shareInfo(content, SharePlatform::wechatFriends, nullptr); }

void ShareInfo::shareInfo(const kit::Value& content, std::optional<SharePlatform> tpye,
                          const std::shared_ptr<kit::View>& view) {
  const auto sharing = AppContext::current().sharing;
  if (!sharing) {
    kit::log("ShareInfo: no sharing client is installed");
    return;
  }
  const services::ShareParameters parameters = ShareInfoContent::make(content);
  if (view) {
    sharing->showShareSheet(*view, kSheetPlatforms, parameters, showOutcome);
  } else if (tpye) {
    sharing->showShareEditor(*tpye, parameters, showOutcome);
  }
}

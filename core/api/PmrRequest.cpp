#include "core/api/PmrRequest.h"

#include <cstdio>
#include <utility>

#include "core/api/PmrReply.h"
#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/UrlText.h"
#include "core/records/LoginFinisher.h"
#include "core/records/UserData.h"
#include "core/text/NumberText.h"
#include "core/text/NumericKeyOrder.h"
#include "core/text/ObjectForKey.h"
#include "core/text/ValueDescription.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/net/UrlError.h"
#include "kit/ui/Label.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Toast.h"

namespace {

// A silent re-login in flight: a second expired-token reply must not start another.
bool& reloginRunning() {
  static bool running = false;
  return running;
}

const char* transportFailureText(const TrellHTTPResult& result) {
  const int code = result ? 0 : result.error().error.code;
  if (code == kit::UrlErrorTimedOut) return "请求超时";
  if (code == kit::UrlErrorCannotConnectToHost || code == kit::UrlErrorNotConnectedToInternet)
    return "当前网络不稳定，请重试";
  return "连接失败，请重试";
}

void showMessage(const std::string& msg, const std::shared_ptr<kit::View>& view,
                 const std::shared_ptr<kit::Label>& messageLabel) {
  if (!view) {
    kit::Toast::show(msg);
    return;
  }
  if (messageLabel) {
    messageLabel->setText(msg);
    return;
  }
  const double height = view->frame().size.height;
  double y = (height - 20) / 2;
  if (const auto table = std::dynamic_pointer_cast<kit::TableView>(view)) {
    if (const auto header = table->tableHeaderView()) {
      const double headerHeight = header->frame().size.height;
      y = headerHeight + (height - headerHeight) / 2 - 20;
    }
  }
  FuncPublic::createLabel(view, msg, kit::Rect(0, y, kit::Device::screenWidth(), 20), 13, false,
                          kit::TextAlignment::center, 0, PmrRequest::messageLabelTag, kit::Color::grayColor());
}

// Marks the silent re-login finished once its last step lets go of it.
struct ReloginInFlight {
  ReloginInFlight() { reloginRunning() = true; }
  ~ReloginInFlight() { reloginRunning() = false; }
  ReloginInFlight(const ReloginInFlight&) = delete;
  ReloginInFlight& operator=(const ReloginInFlight&) = delete;
};

void finishSilentLogin(const TrellHTTPResult& result, int mode, std::shared_ptr<ReloginInFlight> inFlight) {
  if (!PmrRequest::isOK(result, nullptr)) {
    FuncPublic::ToLogin();
    return;
  }
  const kit::Value data = PmrReply::dataDictionary(result->body);
  LoginFinisher::finish(data, "缺少登录数据,稍后再试",
                        [mode, inFlight = std::move(inFlight)](LoginFinisher::Outcome outcome) {
                          switch (outcome) {
                            case LoginFinisher::Outcome::loggedIn:
                              if (mode != 1) {
                                kit::Toast::show("登录成功，请刷新本页面");
                              } else if (const auto route = AppContext::current().loginRoute) {
                                route->showTabBar();
                              }
                              break;
                            case LoginFinisher::Outcome::missingMessagingAccount:
                              // At start-up the launch placeholder waits for this login, which
                              // cannot go on without a messaging account: the login screen takes over.
                              if (mode == 1) FuncPublic::ToLogin();
                              break;
                            case LoginFinisher::Outcome::messagingFailed: FuncPublic::ToLogin(); break;
                          }
                        });
}

}  // namespace

void PmrRequest::postUrl(const kit::Value& path, const kit::Value& params, RequestOwner target, Block block) {
  std::string url = FuncPublic::objTostr(path);
  if (!UrlText::isFullUrl(url)) url = Settings::shared().apiBaseUrl() + "/Mobilev4" + url;
  const bool selfSigned = !params.is_null() && !FuncPublic::isEmpty(objectForKey(params, "sign"));
  const kit::Value sent = selfSigned ? params : requestParam(params);

  const bool showsHud = target.isScreen();
  if (showsHud) kit::ProgressHUD::show();
  TrellHTTPRequest::setDefaultUserAgent(userAgent());
  TrellHTTPRequest::POST(
      url, sent, [target = std::move(target), block = std::move(block), showsHud](const TrellHTTPResult& result) {
        if (showsHud) kit::ProgressHUD::dismiss();
        const auto& response = replyResponse(result);
        if (!response || response->statusCode != 200) kit::Toast::show(transportFailureText(result));
        if (block) block(result);
      });
}

void PmrRequest::postUrl(const PmrApi::Call& call, RequestOwner target, Block block) {
  postUrl(call.path, call.params, std::move(target), std::move(block));
}

kit::Value PmrRequest::requestParam(const kit::Value& params) {
  kit::Value signedParams = params.is_object() ? params : kit::Value::object();
  std::vector<std::string> keys;
  for (const auto& [key, value] : signedParams.items()) keys.push_back(key);

  const std::string token = UserData::getUtoken();
  std::string text = "key=" + Settings::shared().requestSalt();
  for (const std::string& key : NumericKeyOrder::descending(std::move(keys))) {
    if (key == "token") continue;
    text += "&" + key + "=" + ValueDescription::of(signedParams[key]);
  }
  text += "&" + token + "&" + FuncPublic::GetkeychainUUID();

  signedParams["sign"] = FuncPublic::md5(text).substr(3, 20);
  signedParams["token"] = token;
  return signedParams;
}

bool PmrRequest::isOK(const kit::Value& reply, const std::shared_ptr<kit::View>& view) {
  const auto messageLabel = view ? std::dynamic_pointer_cast<kit::Label>(view->viewWithTag(messageLabelTag)) : nullptr;
  if (!reply.is_object()) return false;
  const std::string msg = PmrReply::msg(reply);
  switch (PmrReply::state(reply)) {
    case PmrReply::tokenExpiredState:
      kit::Toast::show("登录过期，重新登录中...");
      loginAgain(0);
      return false;
    case PmrReply::loginEndedState: FuncPublic::ToLogin(msg); return false;
    case PmrReply::successState:
      if (messageLabel) messageLabel->removeFromSuperview();
      return true;
    default:
      if (!FuncPublic::isEmpty(msg)) showMessage(msg, view, messageLabel);
      return false;
  }
}

bool PmrRequest::isOK(const TrellHTTPResult& result, const std::shared_ptr<kit::View>& view) {
  const bool accepted = isOK(replyBody(result), view);
  return accepted && result.ok();
}

void PmrRequest::loginAgain(int mode) {
  if (reloginRunning()) return;
  auto inFlight = std::make_shared<ReloginInFlight>();
  const kit::Value loginInfo = FuncPublic::GetDefaultInfo("loginInfo");
  const auto call = PmrApi::login(FuncPublic::objTostr(objectForKey(loginInfo, "name")),
                                  FuncPublic::objTostr(objectForKey(loginInfo, "pwd")), FuncPublic::GetkeychainUUID(),
                                  kit::Device::systemVersion());
  postUrl(call, nullptr, [mode, inFlight = std::move(inFlight)](const TrellHTTPResult& result) mutable {
    finishSilentLogin(result, mode, std::move(inFlight));
  });
}

std::string PmrRequest::userAgent() {
  std::string executable = kit::Bundle::executableName();
  if (executable.empty()) executable = kit::Bundle::bundleIdentifier();
  std::string version = kit::Bundle::shortVersion();
  if (version.empty()) version = kit::Bundle::buildVersion();
  char scale[32];
  std::snprintf(scale, sizeof scale, "%0.2f", kit::Device::screenScale());
  return executable + "/" + version + " (" + kit::Device::model() + "; iOS " + kit::Device::systemVersion() +
         "; Scale/" + scale + ")";
}

#include "app/AppDelegate.h"

#include <optional>
#include <string>
#include <utility>

#include "account/LoginViewController.h"
#include "app/AppRelease.h"
#include "app/CrashReportDeviceFacts.h"
#include "app/LoadingVC.h"
#include "app/NdUncaughtExceptionHandler.h"
#include "app/SchemeParameters.h"
#include "app/ServiceMessagingAccount.h"
#include "app/VersionNumber.h"
#include "app/ViewController.h"
#include "app/WindowLoginRoute.h"
#include "app/frame/BaseViewController.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/http/UrlText.h"
#include "core/records/UserData.h"
#include "core/records/UserModelCache.h"
#include "home/adverts/AdvertVC.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/LocalizedStrings.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace {

constexpr const char* kCrashReportDefault = "ExceptionError";

}  // namespace

AppDelegate::AppDelegate(std::shared_ptr<kit::Window> window, services::Services services, TabShellMaker makeTabShell,
                         ProcessWide processWide)
    : window_(std::move(window)),
      services_(std::move(services)),
      makeTabShell_(std::move(makeTabShell)),
      processWide_(processWide) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching(kit::Application& application, const kit::Value& launchOptions) {
  window_->setBackgroundColor(BaseViewController::brandColor);
  if (processWide_ == ProcessWide::take) {
    redirectNSlogToDocumentFolder();
    NdUncaughtExceptionHandler::setDefaultHandler();
  }
  installContext();
  // The platform's own views (the photo browser) load pictures by address through it too.
  application.setRemoteImageSource(services_.imageLoader);
  const bool renewsLogin = showFirstScreen();
  window_->makeKeyAndVisible();
  // The rest waits for the next turn of the main loop, which comes after the host has shown the
  // first screen: none of it changes what that screen shows, and a person sees it sooner.
  kit::RunLoop::main().post([weak = weak_from_this(), renewsLogin, launchOptions] {
    if (const auto self = weak.lock()) self->finishLaunching(renewsLogin, launchOptions);
  });
  return true;
}

void AppDelegate::finishLaunching(bool renewsLogin, const kit::Value& launchOptions) {
  if (terminated_) return;
  // The progress indicator is dark on a dimming layer by design: no style to set.
  setExceptionInfo();
  if (renewsLogin) login();
  getVersion();
  openStore();
  startVideoRecorderService();
  initializePlat();
  initOSS();
  startCameraCloud();
  kit::Application::shared().setApplicationIconBadgeNumber(0);
  kit::log("Messaging client ", services_.messaging->version());
  startMessagingApplication(launchOptions, Settings::shared().messaging().appKey, pushCertificateName);
}

void AppDelegate::redirectNSlogToDocumentFolder() {
  log_ = std::make_unique<kit::Log>(kit::AppPaths::documents() / logFileName);
}

void AppDelegate::setExceptionInfo() {
  const kit::Value report = FuncPublic::GetDefaultInfo(kCrashReportDefault);
  if (!report.is_object()) return;
  PmrRequest::postUrl(PmrApi::clientInfo(report), nullptr, [report](const TrellHTTPResult& result) {
    // Kept until the server has it: a failed upload is tried again at the next
    // start. A newer report stored meanwhile is not this one's to remove.
    const bool accepted = PmrReply::succeeded(result) && result->response && result->response->statusCode == 200;
    if (accepted && FuncPublic::GetDefaultInfo(kCrashReportDefault) == report) {
      kit::UserDefaults::standard().remove(kCrashReportDefault);
    }
  });
}

void AppDelegate::installContext() {
  context_.emplace(AppContext{.loginRoute = std::make_shared<WindowLoginRoute>(window_, makeTabShell_),
                              .messagingAccount = std::make_shared<ServiceMessagingAccount>(services_.messaging),
                              .userCache = std::make_shared<UserModelCache>(),
                              .systemMessages = services_.messaging,
                              .objectStore = services_.objectStore,
                              .sharing = services_.sharing,
                              .imageLoader = services_.imageLoader,
                              .cameraCloud = services_.cameraCloud,
                              .videoRecorder = services_.videoRecorder,
                              .deviceFacts = std::make_shared<CrashReportDeviceFacts>(),
                              .addressBook = services_.addressBook,
                              .smsComposer = services_.smsComposer});
}

bool AppDelegate::showFirstScreen() {
  if (FuncPublic::GetDefaultInfo(LoadingVC::firstRunMark).is_null()) {
    window_->setRootContent(std::make_shared<LoadingVC>());
    return false;
  }
  if (UserData::isLogin()) {
    window_->setRootContent(std::make_shared<ViewController>());
    return true;
  }
  window_->setRootContent(std::make_shared<LoginViewController>());
  return false;
}

void AppDelegate::login() { PmrRequest::loginAgain(1); }

void AppDelegate::getVersion() {
  PmrRequest::postUrl(PmrApi::version(), nullptr, [weak = weak_from_this()](const TrellHTTPResult& result) {
    if (const auto self = weak.lock()) self->finishVersionCheck(result);
  });
}

void AppDelegate::finishVersionCheck(const TrellHTTPResult& result) {
  if (!PmrReply::succeeded(result)) return;
  const std::optional<AppRelease> release = AppRelease::of(result->body);
  if (!release) return;
  appurl_ = release->appurl;
  if (FuncPublic::isEmpty(release->version) || !VersionNumber::isNewer(release->version, kit::Bundle::shortVersion()))
    return;

  const std::string message = FuncPublic::isEmpty(release->info) ? "检测到新版本，请更新应用" : release->info;
  const bool forced = release->forced;
  const auto alert = forced ? std::make_shared<kit::AlertView>("版本更新", message, shared_from_this(), "前往更新")
                            : std::make_shared<kit::AlertView>("版本更新", message, shared_from_this(), "取消",
                                                               std::vector<std::string>{"立即更新"});
  alert->setTag(forced ? forcedUpdateTag : optionalUpdateTag);
  alert->show();
}

void AppDelegate::alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) {
  const bool update = (alertView.tag() == optionalUpdateTag && buttonIndex == 1) ||
                      (alertView.tag() == forcedUpdateTag && buttonIndex == 0);
  if (!update) return;
  // The address comes from the server: only a web page may open from it.
  if (!UrlText::isFullUrl(appurl_) || !UrlText::isValid(appurl_)) {
    kit::log("The download address is not a web address; nothing opens");
    return;
  }
  kit::Application::shared().openURL(appurl_);
}

void AppDelegate::openStore() {
  if (!kit::Store::setUp((kit::AppPaths::documents() / storeFileName).string())) {
    kit::log("The local store did not open; nothing is cached in this run");
  }
}

void AppDelegate::startVideoRecorderService() {
  services_.videoRecorder->setDebugLogEnabled(false);
  services_.videoRecorder->initialize([](const kit::Result<void>&) {});
}

void AppDelegate::initializePlat() { services_.sharing->registerApp(Settings::shared().sharing()); }

void AppDelegate::initOSS() { client_ = services_.objectStore; }

void AppDelegate::startCameraCloud() {
  services_.cameraCloud->start(Settings::shared().cameraCloud().appKey);
  kit::log("Camera cloud ", services_.cameraCloud->version());
}

void AppDelegate::startMessagingApplication(const kit::Value& launchOptions, const std::string& appkey,
                                            const std::string& apnsCertName) {
  (void)launchOptions;  // the messaging client finds nothing of its own in them
  services_.messaging->start(appkey, apnsCertName);
  kit::NotificationCenter::defaultCenter().post(LoginStateChangeNotification,
                                                services_.messaging->isAutoLoginEnabled());
}

void AppDelegate::applicationWillResignActive(kit::Application&) {
  kit::NotificationCenter::defaultCenter().post(RemovePlayerNotification);
}

void AppDelegate::applicationDidEnterBackground(kit::Application&) { services_.messaging->enterBackground(); }

void AppDelegate::applicationWillEnterForeground(kit::Application&) { services_.messaging->enterForeground(); }

void AppDelegate::applicationDidBecomeActive(kit::Application&) {}

void AppDelegate::applicationWillTerminate(kit::Application&) {
  terminated_ = true;
  context_.reset();
  kit::Store::cleanUp();
}

bool AppDelegate::handleOpenURL(kit::Application&, const std::string& url) {
  if (const auto parameters = SchemeParameters::parse(url)) AdvertVC::scheme(nullptr, *parameters);
  return true;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const kit::Data& deviceToken) {
  kit::DispatchQueue::global()->async(
      [messaging = services_.messaging, deviceToken] { (void)messaging->bindPushToken(deviceToken); });
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const kit::Error& error) {
  std::make_shared<kit::AlertView>(kit::localizedString("apns.failToRegisterApns"), error.description, nullptr,
                                   kit::localizedString("ok"))
      ->show();
}

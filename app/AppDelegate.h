#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/WindowLoginRoute.h"
#include "core/context/AppContext.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Value.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "services/Services.h"

namespace kit {
class Log;
class Window;
}  // namespace kit

// The application's delegate: the launch sequence in its fixed order, the first screen (the
// first-run guide, the launch placeholder during a silent re-login, or the login screen), the
// version check, and the answers to the life-cycle events after it.
class AppDelegate : public kit::ApplicationDelegate,
                    public kit::AlertViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  using TabShellMaker = WindowLoginRoute::TabShellMaker;

  // Whether start-up takes over what belongs to the whole process: its standard output and
  // error (into the log file) and its crash handlers. Tests leave both as they are.
  enum class ProcessWide { take, leave };

  // Alert tags of the version check.
  static constexpr int optionalUpdateTag = 1;
  static constexpr int forcedUpdateTag = 2;
  static constexpr const char* storeFileName = "mr_pomaru412.sqlite";
  static constexpr const char* logFileName = "MrNSLog.txt";
  static constexpr const char* pushCertificateName = "pmr_production";

  // `window` is the host's one window; `makeTabShell` makes the root shown after a login.
  AppDelegate(std::shared_ptr<kit::Window> window, services::Services services, TabShellMaker makeTabShell,
              ProcessWide processWide);
  ~AppDelegate() override;

  bool didFinishLaunching(kit::Application& application, const kit::Value& launchOptions) override;
  void applicationWillResignActive(kit::Application& application) override;
  void applicationDidEnterBackground(kit::Application& application) override;
  void applicationWillEnterForeground(kit::Application& application) override;
  void applicationDidBecomeActive(kit::Application& application) override;
  void applicationWillTerminate(kit::Application& application) override;
  // The "pomaru://" scheme goes to the router, which opens nothing for it; every URL is answered as handled.
  bool handleOpenURL(kit::Application& application, const std::string& url) override;

  void didRegisterForRemoteNotificationsWithDeviceToken(const kit::Data& deviceToken);
  void didFailToRegisterForRemoteNotificationsWithError(const kit::Error& error);

  // The launch sequence's steps.
  void redirectNSlogToDocumentFolder();
  // Posts a waiting crash report; it stays stored until the server has accepted it.
  void setExceptionInfo();
  void login();
  void getVersion();
  void startVideoRecorderService();
  void initializePlat();
  void initOSS();
  void startCameraCloud();
  void startMessagingApplication(const kit::Value& launchOptions, const std::string& appkey,
                                 const std::string& apnsCertName);

  // The version check's alert.
  void alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

  const std::shared_ptr<kit::Window>& window() const { return window_; }
  // The object-store client, kept for the life of the process.
  const std::shared_ptr<services::ObjectStore>& client() const { return client_; }
  // The newest version's download address, from the version check.
  const std::string& appurl() const { return appurl_; }

 private:
  // The routes and services core and the screens reach, in force from launch to termination.
  void installContext();
  // Answers whether the screen waits for a stored login's silent renewal.
  bool showFirstScreen();
  // The launch's steps that the first screen does not need, run once it is shown.
  void finishLaunching(bool renewsLogin, const kit::Value& launchOptions);
  void finishVersionCheck(const TrellHTTPResult& result);
  void openStore();

  std::shared_ptr<kit::Window> window_;
  services::Services services_;
  TabShellMaker makeTabShell_;
  ProcessWide processWide_;
  std::unique_ptr<kit::Log> log_;
  std::shared_ptr<services::ObjectStore> client_;
  std::string appurl_;
  std::optional<AppContextInstallation> context_;
  bool terminated_ = false;
};

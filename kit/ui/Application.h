#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {

class Window;
class Application;
class RemoteImageSource;

enum class ApplicationState { active, inactive, background };

// A notification for the user at a time, as the application schedules it.
struct LocalNotification {
  double fireDate = 0;  // seconds since 1970
  std::string alertBody;
  std::string soundName;
  int applicationIconBadgeNumber = 0;
  Value userInfo;
};

// Every method has an empty default.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(Application& application, const Value& launchOptions);
  virtual void applicationWillResignActive(Application& application);
  virtual void applicationDidEnterBackground(Application& application);
  virtual void applicationWillEnterForeground(Application& application);
  virtual void applicationDidBecomeActive(Application& application);
  virtual void applicationWillTerminate(Application& application);
  // A URL of the application's scheme was opened; answers whether it was handled.
  virtual bool handleOpenURL(Application& application, const std::string& url);
};

// Notification names posted with the delegate's events.
inline constexpr const char* ApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* ApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* ApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
// The interface's orientation is about to change; the desktop never rotates, so it is never
// posted, but screens may observe it.
inline constexpr const char* ApplicationWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";

// The running application: its delegate and life cycle (driven by the host), key window, icon
// badge, idle timer, local notifications, the source of pictures by address, and what it asked of
// the system (URLs to open, vibrations, sounds), recorded for the host and for tests.
//
// shared() is the instance alive now: a host makes its own (which replaces the previous one until
// it is destroyed); without one, a process-wide default serves.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& shared();

  // The application owns its delegate, as on the platform.
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

  // Life cycle, called by the host. launch() tells didFinishLaunching and then becomes active.
  bool launch(const Value& launchOptions = {});
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  void terminate();
  ApplicationState applicationState() const { return state_; }
  bool handleOpenURL(const std::string& url);

  // Windows register when made key.
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

  int applicationIconBadgeNumber() const { return badgeNumber_; }
  void setApplicationIconBadgeNumber(int number);
  // The host shows the badge its own way (the desktop window in its title); told each change.
  void setBadgeDisplay(std::function<void(int)> display) { badgeDisplay_ = std::move(display); }
  // A hidden status bar takes no taps (a tap on it scrolls the visible list to the top).
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

  // Outgoing URLs (web pages, phone calls, the settings page) are recorded and handed to the
  // opener the host sets; answers what the opener answers (true without one). When nothing can
  // open the URL, the user is told so.
  bool openURL(const std::string& url);
  void setURLOpener(std::function<bool(const std::string&)> opener) { urlOpener_ = std::move(opener); }
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  // Tells the user that a URL did not open: an opener that started a handler calls it when the
  // handler fails.
  void urlDidNotOpen();
  static constexpr const char* urlDidNotOpenMessage = "没有可以打开此链接的应用";

  // The one source the platform's views load pictures by address from; none until the
  // application installs its image loader, and then such pictures show as failed to load.
  const std::shared_ptr<RemoteImageSource>& remoteImageSource() const { return remoteImageSource_; }
  void setRemoteImageSource(std::shared_ptr<RemoteImageSource> source) { remoteImageSource_ = std::move(source); }

  void scheduleLocalNotification(LocalNotification notification);
  const std::vector<LocalNotification>& scheduledLocalNotifications() const { return localNotifications_; }
  // Cancels those with the same fire date, body and userInfo.
  void cancelLocalNotification(const LocalNotification& notification);
  void cancelAllLocalNotifications() { localNotifications_.clear(); }

  // Device feedback, recorded (the desktop host may also play or show it).
  void vibrate() { ++vibrationCount_; }
  void playSound(std::string name) { playedSounds_.push_back(std::move(name)); }
  int vibrationCount() const { return vibrationCount_; }
  const std::vector<std::string>& playedSounds() const { return playedSounds_; }

 private:
  Application* previous_ = nullptr;
  std::shared_ptr<ApplicationDelegate> delegate_;
  std::weak_ptr<Window> keyWindow_;
  ApplicationState state_ = ApplicationState::inactive;
  int badgeNumber_ = 0;
  std::function<void(int)> badgeDisplay_;
  bool idleTimerDisabled_ = false;
  bool statusBarHidden_ = false;
  std::function<bool(const std::string&)> urlOpener_;
  std::vector<std::string> openedURLs_;
  std::shared_ptr<RemoteImageSource> remoteImageSource_;
  std::vector<LocalNotification> localNotifications_;
  int vibrationCount_ = 0;
  std::vector<std::string> playedSounds_;
};

}  // namespace kit

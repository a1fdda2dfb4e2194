/*
 * Tracks the live Application through a static slot and a chain of previous_ pointers, and walks
 * its state between inactive, active and background. Each transition first tells the delegate and
 * then posts the matching notification. Repeated calls are no-ops because each step checks the
 * state first. Outgoing URLs, local notifications and badge changes are recorded on the instance
 * and handed to host callbacks where they are set.
 */
#include "kit/ui/Application.h"

#include <algorithm>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Toast.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// The instance alive now. The platform's shared application was a process-wide object too.
Application*& currentApplication() {
  static Application* current = nullptr;
  return current;
}

void post(const char* name) { NotificationCenter::defaultCenter().post(name); }

}  // namespace

bool ApplicationDelegate::didFinishLaunching(Application&, const Value&) { return true; }
void ApplicationDelegate::applicationWillResignActive(Application&) {}
void ApplicationDelegate::applicationDidEnterBackground(Application&) {}
void ApplicationDelegate::applicationWillEnterForeground(Application&) {}
void ApplicationDelegate::applicationDidBecomeActive(Application&) {}
void ApplicationDelegate::applicationWillTerminate(Application&) {}
bool ApplicationDelegate::handleOpenURL(Application&, const std::string&) { return false; }

// The new instance becomes current and remembers the one it replaced; the destructor restores that
// one only while this instance is still current.
Application::Application() : previous_(currentApplication()) { currentApplication() = this; }

Application::~Application() {
  if (currentApplication() == this) currentApplication() = previous_;
}

Application& Application::shared() {
  if (Application* current = currentApplication()) return *current;
  // The fallback is made on first use, and its constructor puts it in the slot, so later calls
  // find it there.
  static Application fallback;
  return fallback;
}

bool Application::launch(const Value& launchOptions) {
  // Without a delegate, launching counts as successful.
  bool launched = delegate_ ? delegate_->didFinishLaunching(*this, launchOptions) : true;
  post(ApplicationDidFinishLaunchingNotification);
  // Starting from the initial inactive state, enterForeground() does nothing, so only
  // didBecomeActive is told.
  becomeActive();
  return launched;
}

void Application::resignActive() {
  if (state_ != ApplicationState::active) return;
  if (delegate_) delegate_->applicationWillResignActive(*this);
  post(ApplicationWillResignActiveNotification);
  state_ = ApplicationState::inactive;
}

void Application::enterBackground() {
  // From active, the order is willResignActive, then didEnterBackground; from inactive, only the
  // background step runs.
  resignActive();
  if (state_ == ApplicationState::background) return;
  state_ = ApplicationState::background;
  if (delegate_) delegate_->applicationDidEnterBackground(*this);
  post(ApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::background) return;
  if (delegate_) delegate_->applicationWillEnterForeground(*this);
  post(ApplicationWillEnterForegroundNotification);
  state_ = ApplicationState::inactive;
}

void Application::becomeActive() {
  // From background, the order is willEnterForeground (state becomes inactive) and then
  // didBecomeActive.
  enterForeground();
  if (state_ == ApplicationState::active) return;
  state_ = ApplicationState::active;
  if (delegate_) delegate_->applicationDidBecomeActive(*this);
  post(ApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  // Termination leaves the state as it is.
  if (delegate_) delegate_->applicationWillTerminate(*this);
  post(ApplicationWillTerminateNotification);
}

bool Application::handleOpenURL(const std::string& url) { return delegate_ && delegate_->handleOpenURL(*this, url); }

void Application::setApplicationIconBadgeNumber(int number) {
  if (number == badgeNumber_) return;
  badgeNumber_ = number;
  if (badgeDisplay_) badgeDisplay_(number);
}

bool Application::openURL(const std::string& url) {
  // The URL is recorded even when it fails to open. With no opener set, it counts as opened.
  openedURLs_.push_back(url);
  if (!urlOpener_ || urlOpener_(url)) return true;
  urlDidNotOpen();
  return false;
}

void Application::urlDidNotOpen() {
  // With no live key window, nothing is shown.
  if (auto window = keyWindow()) Toast::show(urlDidNotOpenMessage, *window);
}

void Application::scheduleLocalNotification(LocalNotification notification) {
  localNotifications_.push_back(std::move(notification));
}

void Application::cancelLocalNotification(const LocalNotification& notification) {
  // All three fields must match, while soundName and the badge number are ignored; every matching
  // duplicate is removed.
  std::erase_if(localNotifications_, [&](const LocalNotification& n) {
    return n.userInfo == notification.userInfo && n.fireDate == notification.fireDate &&
           n.alertBody == notification.alertBody;
  });
}

}  // namespace kit

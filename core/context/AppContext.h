#pragma once

#include <memory>

#include "core/context/DeviceFacts.h"
#include "core/context/LoginRoute.h"
#include "core/context/MessagingAccount.h"
#include "core/context/UserCache.h"

namespace services {
class AddressBook;
class CameraCloud;
class ImageLoader;
class Messaging;
class ObjectStore;
class Sharing;
class SmsComposer;
class VideoRecorder;
}  // namespace services

// What the application hands to core and the screens at start-up: its routes and services, each
// in a slot of its own name, so two hooks of one interface never share a slot. Main thread only.
// A slot left empty means core skips the call.
struct AppContext {
  // The window's routes when a login ends or is renewed.
  std::shared_ptr<LoginRoute> loginRoute;
  std::shared_ptr<MessagingAccount> messagingAccount;
  // Keeps the logged-in user's row current at every login.
  std::shared_ptr<UserCache> userCache;
  // The messaging client whose conversations hold the stored system messages, so that clearing
  // them also marks them read.
  std::shared_ptr<services::Messaging> systemMessages;
  // The client every upload goes through.
  std::shared_ptr<services::ObjectStore> objectStore;
  // The sharing client the share sheet and editors go through.
  std::shared_ptr<services::Sharing> sharing;
  std::shared_ptr<services::ImageLoader> imageLoader;
  // The live-video client the application started at launch.
  std::shared_ptr<services::CameraCloud> cameraCloud;
  // The short-video recorder the application started at launch.
  std::shared_ptr<services::VideoRecorder> videoRecorder;
  std::shared_ptr<DeviceFacts> deviceFacts;
  // The device's contacts and the text-message composer of the invitations.
  std::shared_ptr<services::AddressBook> addressBook;
  std::shared_ptr<services::SmsComposer> smsComposer;

  // The context in force; an empty one while none is installed.
  static const AppContext& current();
};

// Puts a context in force for its own lifetime, then the one it replaced again.
class AppContextInstallation {
 public:
  explicit AppContextInstallation(AppContext context);
  ~AppContextInstallation();
  AppContextInstallation(const AppContextInstallation&) = delete;
  AppContextInstallation& operator=(const AppContextInstallation&) = delete;

  // The installed context, for a test that puts its own implementation into one slot.
  AppContext& context();

 private:
  AppContext replaced_;
};

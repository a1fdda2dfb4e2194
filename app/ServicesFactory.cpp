/*
 * Assembles the services bundle. localServices first fills the parts that always run in process,
 * and useMessaging then adds a messaging client together with an image loader that uses that
 * client's credentials. fromSettings swaps in networked parts where the settings name them. The
 * in-process variants keep everything local, and the one that takes a hub lets other code share
 * the messaging traffic.
 */
#include "app/ServicesFactory.h"

#include <utility>

#include "core/context/Settings.h"
#include "core/records/OSSCredentials.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "services/addressbook/ContactsFile.h"
#include "services/addressbook/FileAddressBook.h"
#include "services/cameracloud/InProcessCameraCloud.h"
#include "services/cameracloud/NetworkCameraCloud.h"
#include "services/imageloader/CachingImageLoader.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "services/messaging/RelayMessaging.h"
#include "services/objectstore/FolderObjectStore.h"
#include "services/objectstore/HttpObjectStore.h"
#include "services/sharing/InProcessSharing.h"
#include "services/sms/OutboxSmsComposer.h"
#include "services/sms/SmsOutbox.h"
#include "services/videorecorder/CameraScene.h"
#include "services/videorecorder/InProcessVideoRecorder.h"

namespace {

// The recorder's camera: a square picture, as the short-video screen shows it.
constexpr kit::Size kCameraPixels{480, 480};

// Both the in-process and the relay clients keep their data here, under the library folder rather
// than home.
std::filesystem::path messagingFolder() { return kit::AppPaths::library() / "Messaging"; }

std::shared_ptr<services::MessagingClient> inProcessMessaging(std::shared_ptr<services::MessagingHub> hub) {
  return std::make_shared<services::InProcessMessaging>(std::move(hub), messagingFolder(), kit::RunLoop::main());
}

std::shared_ptr<services::MessagingHub> hubFor(const Settings& settings) {
  // The hub runs on the main run loop's clock, so its timing follows that loop.
  return std::make_shared<services::MessagingHub>(settings.messaging().appKey, kit::RunLoop::main().clock());
}

std::shared_ptr<services::ObjectStore> folderObjectStore() {
  return std::make_shared<services::FolderObjectStore>(kit::AppPaths::home() / "ObjectStore");
}

std::shared_ptr<services::ObjectStore> httpObjectStore(const Settings::ObjectStore& settings) {
  services::ObjectStoreConfiguration configuration;
  configuration.endpoint = settings.endpoint;
  // The store asks this source for credentials rather than holding fixed ones.
  configuration.credentials = OSSCredentials::source();
  return std::make_shared<services::HttpObjectStore>(std::move(configuration), kit::RunLoop::main().clock());
}

// The services that have no networked counterpart: everything but messaging (with the image
// loader, which borrows its credentials) and the object store.
services::Services localServices() {
  const std::filesystem::path home = kit::AppPaths::home();
  const std::filesystem::path caches = kit::AppPaths::caches();

  services::Services made;
  // Shares are written as files into an outbox folder under home.
  made.sharing = std::make_shared<services::InProcessSharing>(home / "ShareOutbox");
  made.cameraCloud = std::make_shared<services::InProcessCameraCloud>();
  // Recorded videos go into the caches folder, where the system may remove them.
  made.videoRecorder =
      std::make_shared<services::InProcessVideoRecorder>(services::drawnCameraScene(kCameraPixels), caches / "Videos");
  made.addressBook = std::make_shared<services::FileAddressBook>(home / services::ContactsFile::fileName);
  // Messages composed here are written to an outbox file and are never sent.
  made.smsComposer = std::make_shared<services::OutboxSmsComposer>(home / services::SmsOutbox::fileName);
  return made;
}

// The image loader (over the network already) fetches the messaging service's files with the
// login's session, as the client fetches arriving ones: a chat's picture opens wherever it shows.
void useMessaging(services::Services& made, std::shared_ptr<services::MessagingClient> messaging) {
  auto imageLoader = std::make_shared<services::CachingImageLoader>(kit::AppPaths::caches() / "Images");
  // The messaging client itself is handed over as the credentials source, so the loader follows
  // the client's current session.
  imageLoader->setCredentials(messaging);
  made.imageLoader = std::move(imageLoader);
  made.messaging = std::move(messaging);
}

}  // namespace

services::Services ServicesFactory::fromSettings(const Settings& settings) {
  services::Services made = localServices();
  const std::string& relayUrl = settings.messaging().relayUrl;
  // An empty relay URL means no relay is configured, so a fresh hub is made from the settings' app
  // key.
  useMessaging(made, relayUrl.empty() ? inProcessMessaging(hubFor(settings))
                                      : std::make_shared<services::RelayMessaging>(relayUrl, messagingFolder()));
  made.objectStore =
      settings.objectStore().endpoint.empty() ? folderObjectStore() : httpObjectStore(settings.objectStore());
  // Without a URL, the in-process camera cloud from localServices stays in place.
  if (const std::string& cloudUrl = settings.cameraCloud().url; !cloudUrl.empty()) {
    made.cameraCloud = std::make_shared<services::NetworkCameraCloud>(cloudUrl);
  }
  return made;
}

// Each call makes a new hub, so two bundles made this way cannot reach each other's messages.
services::Services ServicesFactory::inProcess(const Settings& settings) { return inProcess(hubFor(settings)); }

services::Services ServicesFactory::inProcess(std::shared_ptr<services::MessagingHub> hub) {
  services::Services made = localServices();
  useMessaging(made, inProcessMessaging(std::move(hub)));
  // Unlike fromSettings, this ignores any object store endpoint.
  made.objectStore = folderObjectStore();
  return made;
}

#include "app/ServicesFactory.h"

#include <utility>

#include "core/Settings.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/RunLoop.h"
#include "services/cameracloud/InProcessCameraCloud.h"
#include "services/imageloader/CachingImageLoader.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/MessagingHub.h"
#include "services/objectstore/FolderObjectStore.h"
#include "services/sharing/InProcessSharing.h"
#include "services/videorecorder/InProcessVideoRecorder.h"

services::Services ServicesFactory::inProcess(const Settings& settings) {
  return inProcess(std::make_shared<services::MessagingHub>(settings.messaging().appKey, kit::RunLoop::main().clock()));
}

services::Services ServicesFactory::inProcess(std::shared_ptr<services::MessagingHub> hub) {
  const std::filesystem::path home = kit::AppPaths::home();
  const std::filesystem::path caches = kit::AppPaths::caches();
  const std::filesystem::path samples = kit::Bundle::resourcePath() / "services";

  services::Services made;
  made.messaging = std::make_shared<services::InProcessMessaging>(
      std::move(hub), kit::AppPaths::library() / "Messaging", kit::RunLoop::main());
  made.objectStore = std::make_shared<services::FolderObjectStore>(home / "ObjectStore");
  made.sharing = std::make_shared<services::InProcessSharing>(home / "ShareOutbox");
  made.cameraCloud = std::make_shared<services::InProcessCameraCloud>();
  made.videoRecorder = std::make_shared<services::InProcessVideoRecorder>(
      services::RecorderSample{samples / "recorder_sample_clip.mp4", samples / "recorder_sample_still.jpg"},
      caches / "Videos");
  made.imageLoader = std::make_shared<services::CachingImageLoader>(caches / "Images");
  return made;
}

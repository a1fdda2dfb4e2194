#pragma once

#include <memory>

#include "services/AddressBook.h"
#include "services/CameraCloud.h"
#include "services/ImageLoader.h"
#include "services/Messaging.h"
#include "services/ObjectStore.h"
#include "services/Sharing.h"
#include "services/SmsComposer.h"
#include "services/VideoRecorder.h"

namespace services {

// The outside services the application runs with. main makes each implementation once and
// hands this bundle on; nothing else picks an implementation.
struct Services {
  std::shared_ptr<Messaging> messaging;
  std::shared_ptr<ObjectStore> objectStore;
  std::shared_ptr<Sharing> sharing;
  std::shared_ptr<CameraCloud> cameraCloud;
  std::shared_ptr<VideoRecorder> videoRecorder;
  std::shared_ptr<ImageLoader> imageLoader;
  std::shared_ptr<AddressBook> addressBook;
  std::shared_ptr<SmsComposer> smsComposer;
};

}  // namespace services

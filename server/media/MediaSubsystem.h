#pragma once

#include <memory>

#include "server/SchoolSubsystem.h"

namespace school {

class ImageHost;
class ObjectStore;
class PageHost;
class UploadRoutes;

// The media files as the outside sees them: the upload right, the object store uploads go to,
// the image host with its thumbnails ("thumbnails/" of the data folder) and the service's pages.
class MediaSubsystem final : public SchoolSubsystem {
 public:
  MediaSubsystem();
  ~MediaSubsystem() override;

  kit::Result<void> openTables(const SubsystemSetup& setup) override;
  void registerRoutes(SubsystemRoutes routes) override;

 private:
  std::unique_ptr<MediaFolder> thumbnails_;
  std::unique_ptr<UploadRoutes> uploadRoutes_;
  std::unique_ptr<ImageHost> imageHost_;
  std::unique_ptr<ObjectStore> objectStore_;
  std::unique_ptr<PageHost> pageHost_;
};

}  // namespace school

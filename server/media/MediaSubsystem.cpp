/*
 * Builds the media services the outside reaches in openTables and installs their routes in
 * registerRoutes. registerRoutes dereferences every member, so openTables must run first. The
 * thumbnails folder is owned here; the media folder, the links, the credentials, the sessions, the
 * clock and the log come from the setup.
 */
#include "server/media/MediaSubsystem.h"

#include "server/SchoolSettings.h"
#include "server/media/ImageHost.h"
#include "server/media/MediaFolder.h"
#include "server/media/ObjectStore.h"
#include "server/media/PageHost.h"
#include "server/media/UploadRoutes.h"
#include "server/routing/ApiRouter.h"

namespace school {

MediaSubsystem::MediaSubsystem() = default;
MediaSubsystem::~MediaSubsystem() = default;

kit::Result<void> MediaSubsystem::openTables(const SubsystemSetup& setup) {
  const SchoolSettings& settings = setup.settings;
  // thumbnails_ is made before imageHost_, which is given a reference to it. It is also declared
  // first, so it is destroyed last and outlives the host.
  thumbnails_ = std::make_unique<MediaFolder>(setup.dataFolder / "thumbnails");
  uploadRoutes_ = std::make_unique<UploadRoutes>(setup.uploadCredentials);
  imageHost_ = std::make_unique<ImageHost>(settings.imagePrefix, setup.media, *thumbnails_, setup.log,
                                           settings.limits.imageDecodeBudgetBytes, setup.mediaLinks, setup.clock);
  objectStore_ = std::make_unique<ObjectStore>(
      ObjectStore::Options{settings.objectStorePrefix, settings.bucket, settings.uploadLimitBytes},
      setup.uploadCredentials, setup.sessions, setup.media, setup.clock, setup.log);
  pageHost_ = std::make_unique<PageHost>(setup.seedFolder / "pages", settings.imagePrefix, setup.log);
  return {};
}

// Upload rights go on the API router; the image host, the object store and the page host go on the
// plain HTTP router.
void MediaSubsystem::registerRoutes(SubsystemRoutes routes) {
  uploadRoutes_->addTo(routes.api);
  imageHost_->install(routes.http);
  objectStore_->install(routes.http);
  pageHost_->install(routes.http);
}

}  // namespace school

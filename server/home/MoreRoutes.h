#pragma once

#include <cstddef>
#include <string>

#include "server/media/MediaKeyFolders.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class FeedbackBook;
class MediaFolder;
class SchoolStore;
struct ApiCall;

// The more tab's requests: feedback to the school and what sharing the application shares.
class MoreRoutes {
 public:
  static constexpr std::size_t kMostPhotos = 9;
  static constexpr const char* kPhotoFolder = media_folders::kFeedbackPhotos;

  MoreRoutes(const SchoolStore& store, FeedbackBook& feedback, const MediaFolder& media, std::string apiBaseUrl);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer feedback(const ApiCall& call);
  ApiAnswer shareInfo(const ApiCall& call);

  const SchoolStore& store_;
  FeedbackBook& feedback_;
  const MediaFolder& media_;
  std::string apiBaseUrl_;
};

}  // namespace school

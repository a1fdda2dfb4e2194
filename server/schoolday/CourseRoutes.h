#pragma once

#include "server/media/MediaKeyFolders.h"
#include "server/routing/ApiAnswer.h"
#include "server/schoolday/Course.h"

namespace school {

class ApiRouter;
class CourseBook;
class MediaFolder;
class MediaLinks;
class SchoolStore;
struct ApiCall;

// The school week: course and menu weeks by week offset, the class's parent-child tasks, and the
// parents' answers to them.
class CourseRoutes {
 public:
  // The folder the answer form uploads its photos to.
  static constexpr const char* kAnswerFolder = media_folders::kCourseAnswers;
  static constexpr std::size_t kMostAnswerPhotos = 9;

  CourseRoutes(SchoolStore& store, CourseBook& book, const MediaFolder& media, const MediaLinks& links);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer week(const ApiCall& call, WeekKind kind);
  ApiAnswer worklist(const ApiCall& call);
  ApiAnswer delhand(const ApiCall& call);
  ApiAnswer addwork(const ApiCall& call);

  SchoolStore& store_;
  CourseBook& book_;
  const MediaFolder& media_;
  const MediaLinks& links_;
};

}  // namespace school

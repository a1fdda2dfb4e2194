#pragma once

#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class NoticeBook;
class SchoolStore;
struct ApiCall;

// The kindergarten's notices: the list a parent or teacher reads, and their read marks.
class NoticeRoutes {
 public:
  NoticeRoutes(SchoolStore& store, NoticeBook& notices);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer lists(const ApiCall& call);
  ApiAnswer read(const ApiCall& call);

  SchoolStore& store_;
  NoticeBook& notices_;
};

}  // namespace school

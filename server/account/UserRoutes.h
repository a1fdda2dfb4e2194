#pragma once

#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class SchoolStore;
struct ApiCall;

// The logged-in user's own account.
class UserRoutes {
 public:
  explicit UserRoutes(SchoolStore& store);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer updatePassword(const ApiCall& call);

  SchoolStore& store_;
};

}  // namespace school

#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class SchoolStore;
struct ApiCall;

// The home tab's requests: the banner lists, the kindergarten's introduction page and the
// outside children's page (a local page here: there is no internet).
class HomeRoutes {
 public:
  // Pages of PageHost are handed out as "<origin>/Html5/pages/<name>.html", the origin being the
  // service's own as it listens, else `pageBaseUrl`.
  HomeRoutes(SchoolStore& store, std::string pageBaseUrl, kit::Value adverts);

  void addTo(ApiRouter& router);

  static std::string pagePath(const std::string& name);

 private:
  ApiAnswer advertLists(const ApiCall& call);
  ApiAnswer kindergarten(const ApiCall& call);
  ApiAnswer externalLinks(const ApiCall& call);
  std::string pageUrl(const ApiCall& call, const std::string& name) const;

  SchoolStore& store_;
  std::string pageBaseUrl_;
  kit::Value adverts_;
};

}  // namespace school

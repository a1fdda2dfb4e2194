#pragma once

#include <filesystem>
#include <string>

#include "server/http/HttpResponse.h"

namespace school {

class HttpRouter;
class RequestLog;

// The service's own web pages: GET "/Html5/pages/<name>.html" answers the file of that name in
// the pages folder. Names are lower-case letters, digits and "-", so no request reaches outside
// the folder. A page names the image host's path as "{{image_prefix}}". The application's about,
// help and download pages answer "/Html5/Mobilev4/<name>" as well.
class PageHost {
 public:
  PageHost(std::filesystem::path folder, std::string imagePrefix, const RequestLog& log);

  void install(HttpRouter& http) const;

 private:
  HttpResponse get(const std::string& name) const;

  std::filesystem::path folder_;
  std::string imagePrefix_;
  const RequestLog& log_;
};

}  // namespace school

#pragma once

#include <cstdint>
#include <string>

#include <httplib.h>

#include "server/media/ObjectStoreAuth.h"

namespace kit {
class Clock;
}

namespace school {

class MediaFolder;
class RequestLog;
class UploadCredentials;

// The object store: PUT "<prefix>/<bucket>/<key>" stores the body under the key (signed with an
// upload credential as ObjectStoreAuth describes, for a key UploadRights gives its holder), and
// the image host then serves it under the same key. The body goes to its file as it arrives.
class ObjectStore {
 public:
  struct Options {
    std::string prefix;  // "/oss"
    std::string bucket;
    std::uint64_t uploadLimitBytes = 0;
  };

  ObjectStore(Options options, const UploadCredentials& credentials, MediaFolder& media, const kit::Clock& clock,
              const RequestLog& log);

  void install(httplib::Server& server);

 private:
  void put(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);

  Options options_;
  ObjectStoreAuth auth_;
  MediaFolder& media_;
  const kit::Clock& clock_;
  const RequestLog& log_;
};

}  // namespace school

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "server/http/HttpUpload.h"
#include "server/media/ObjectStoreAuth.h"

namespace kit {
class Clock;
}

namespace school {

class HttpRouter;
class MediaFolder;
class RequestLog;
class SessionBook;
class UploadCredentials;

// The object store: PUT "<prefix>/<bucket>/<key>" stores the body under the key (signed with an
// upload credential as ObjectStoreAuth describes, while the login it was given to lasts, for a key
// UploadRights gives its holder), and
// the image host then serves it under the same key. The body goes to its file as it arrives, and
// one over the upload limit is refused as soon as it passes it.
class ObjectStore {
 public:
  struct Options {
    std::string prefix;  // "/oss"
    std::string bucket;
    std::uint64_t uploadLimitBytes = 0;
  };

  ObjectStore(Options options, const UploadCredentials& credentials, const SessionBook& sessions, MediaFolder& media,
              const kit::Clock& clock, const RequestLog& log);

  void install(HttpRouter& http) const;

 private:
  // The upload that takes the body, or the answer that refuses it unread.
  kit::Result<std::unique_ptr<HttpUpload>, HttpRefusal> accept(const HttpRequest& head) const;

  Options options_;
  ObjectStoreAuth auth_;
  const SessionBook& sessions_;
  MediaFolder& media_;
  const kit::Clock& clock_;
  const RequestLog& log_;
};

}  // namespace school

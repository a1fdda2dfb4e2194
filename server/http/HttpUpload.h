#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "kit/foundation/Result.h"
#include "server/http/HttpRefusal.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace school {

// One request body taken as it arrives instead of held whole, for uploads larger than a request
// should hold in memory. Runs on the connection's server thread.
class HttpUpload {
 public:
  virtual ~HttpUpload() = default;
  // The next part. A refusal ends the upload there: the rest is dropped, and the connection ends
  // with the refusal.
  virtual kit::Result<void, HttpRefusal> take(std::string_view part) = 0;
  // The body has come whole: the answer.
  virtual HttpResponse finish() = 0;
};

// Looks at a request's head (no body yet): no value for a request to be read whole as usual, else
// the upload that takes its body, or the refusal of it unread.
using HttpUploads =
    std::function<std::optional<kit::Result<std::unique_ptr<HttpUpload>, HttpRefusal>>(HttpRequest& head)>;

}  // namespace school

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/http/Descriptor.h"

namespace school {

// A stored file open for sending, with its size when opened. It is read as the client takes it, so
// a reader costs the library's buffer, not the file; one renamed over meanwhile is still sent
// whole as it was.
struct FileBody {
  Descriptor descriptor;
  std::uint64_t size = 0;
};

// An answer as the service's hosts give it: a whole body, a stored file, or one made as it is sent.
struct HttpResponse {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // The connection ends with this answer (a refusal that leaves the rest of a body unread).
  bool closesConnection = false;
  // A body of unknown length: each call appends its next part to `part`, and answers false once
  // the body has ended. Runs on one of the server's threads, which it may hold while it waits.
  std::function<bool(std::string& part)> stream;
  // A body sent in parts on a timetable (a live picture stream): each call appends the parts due
  // now and answers when the next are due, or nothing when these were the last. Between calls the
  // connection waits without holding any of the server's threads.
  using PacedParts = std::function<std::optional<std::chrono::steady_clock::time_point>(std::string& part)>;
  PacedParts paced;
  // A body sent from a stored file (fileResponse); shared by the copies of one answer.
  std::shared_ptr<const FileBody> file;

  static HttpResponse text(int status, std::string contentType, std::string body) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
  }
};

}  // namespace school

#include "server/http/LibraryResponse.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "server/http/PacedWakeups.h"

namespace school {
namespace {

constexpr std::size_t kStreamBlockBytes = 64 * 1024;

// A body's part on its way into the library's blocks.
struct PendingPart {
  std::string bytes;
  std::size_t sent = 0;

  bool drained() const { return sent == bytes.size(); }
  void clear() {
    bytes.clear();
    sent = 0;
  }
  ssize_t copyTo(char* buffer, std::size_t room) {
    const std::size_t count = std::min(room, bytes.size() - sent);
    std::memcpy(buffer, bytes.data() + sent, count);
    sent += count;
    return static_cast<ssize_t>(count);
  }
};

// A streamed body between the host's parts and the library's blocks.
struct StreamedBody {
  std::function<bool(std::string&)> next;
  PendingPart pending{};
  bool ended = false;
};

ssize_t readStream(void* context, std::uint64_t, char* buffer, std::size_t room) {
  auto& body = *static_cast<StreamedBody*>(context);
  while (body.pending.drained()) {
    if (body.ended) return MHD_CONTENT_READER_END_OF_STREAM;
    body.pending.clear();
    body.ended = !body.next(body.pending.bytes);
  }
  return body.pending.copyTo(buffer, room);
}

void freeStream(void* context) { delete static_cast<StreamedBody*>(context); }

// A paced body between the host's parts, its connection asleep until the next are due.
struct PacedBody {
  HttpResponse::PacedParts next;
  MHD_Connection* connection;
  PacedWakeups& wakeups;
  PendingPart pending{};
  std::optional<PacedWakeups::Clock::time_point> due = PacedWakeups::Clock::now();  // none: the body has ended
};

ssize_t readPaced(void* context, std::uint64_t, char* buffer, std::size_t room) {
  auto& body = *static_cast<PacedBody*>(context);
  while (body.pending.drained()) {
    if (!body.due) return MHD_CONTENT_READER_END_OF_STREAM;
    // Nothing yet: the library calls again once the connection wakes. A server stopping cuts the body off.
    if (PacedWakeups::Clock::now() < *body.due)
      return body.wakeups.sleep(body.connection, *body.due) ? 0 : MHD_CONTENT_READER_END_WITH_ERROR;
    body.pending.clear();
    body.due = body.next(body.pending.bytes);
  }
  return body.pending.copyTo(buffer, room);
}

void freePaced(void* context) { delete static_cast<PacedBody*>(context); }

struct ResponseRelease {
  void operator()(MHD_Response* response) const { MHD_destroy_response(response); }
};

using OwnedResponse = std::unique_ptr<MHD_Response, ResponseRelease>;

// The library frees the body with the response; a response it would not make frees it here.
template <class Body>
OwnedResponse callbackResponseOf(std::unique_ptr<Body> body, MHD_ContentReaderCallback read,
                                 MHD_ContentReaderFreeCallback free) {
  OwnedResponse made(MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kStreamBlockBytes, read, body.get(), free));
  if (made) body.release();
  return made;
}

// The library reads the file as the client takes it (by sendfile where it can) and closes the
// descriptor it is given with the response: it gets a duplicate, since copies of the answer share
// the file.
OwnedResponse fileResponseOf(const FileBody& body) {
  const int duplicate = ::fcntl(body.descriptor.get(), F_DUPFD_CLOEXEC, 0);
  if (duplicate < 0) return nullptr;
  OwnedResponse made(MHD_create_response_from_fd64(body.size, duplicate));
  if (!made) ::close(duplicate);
  return made;
}

OwnedResponse libraryResponseOf(HttpResponse& response, MHD_Connection* connection, PacedWakeups& wakeups) {
  if (response.file) return fileResponseOf(*response.file);
  if (response.paced) {
    return callbackResponseOf(std::make_unique<PacedBody>(PacedBody{
                                  .next = std::move(response.paced), .connection = connection, .wakeups = wakeups}),
                              readPaced, freePaced);
  }
  if (!response.stream) {
    return OwnedResponse(
        MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY));
  }
  auto body = std::make_unique<StreamedBody>();
  body->next = std::move(response.stream);
  return callbackResponseOf(std::move(body), readStream, freeStream);
}

}  // namespace

bool queueResponse(MHD_Connection* connection, HttpResponse response, PacedWakeups& wakeups) {
  const auto made = libraryResponseOf(response, connection, wakeups);
  if (!made) return false;
  MHD_add_response_header(made.get(), MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
  for (const auto& [name, value] : response.headers) MHD_add_response_header(made.get(), name.c_str(), value.c_str());
  if (response.closesConnection) MHD_add_response_header(made.get(), MHD_HTTP_HEADER_CONNECTION, "close");
  return MHD_queue_response(connection, static_cast<unsigned>(response.status), made.get()) == MHD_YES;
}

std::string closingAnswerBytes(const HttpResponse& response) {
  const char* reason = MHD_get_reason_phrase_for(static_cast<unsigned>(response.status));
  std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " " + (reason ? reason : "") + "\r\n";
  bytes += "Content-Type: " + response.contentType + "\r\n";
  for (const auto& [name, value] : response.headers) bytes += name + ": " + value + "\r\n";
  bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  return bytes + response.body;
}

}  // namespace school

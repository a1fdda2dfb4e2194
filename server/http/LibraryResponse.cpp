#include "server/http/LibraryResponse.h"

#include <microhttpd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace school {
namespace {

constexpr std::size_t kStreamBlockBytes = 64 * 1024;

// A streamed body between the host's parts and the library's blocks.
struct StreamedBody {
  std::function<bool(std::string&)> next;
  std::string pending;
  std::size_t sent = 0;
  bool ended = false;
};

ssize_t readStream(void* context, std::uint64_t, char* buffer, std::size_t room) {
  auto& body = *static_cast<StreamedBody*>(context);
  while (body.sent == body.pending.size()) {
    if (body.ended) return MHD_CONTENT_READER_END_OF_STREAM;
    body.pending.clear();
    body.sent = 0;
    body.ended = !body.next(body.pending);
  }
  const std::size_t count = std::min(room, body.pending.size() - body.sent);
  std::memcpy(buffer, body.pending.data() + body.sent, count);
  body.sent += count;
  return static_cast<ssize_t>(count);
}

void freeStream(void* context) { delete static_cast<StreamedBody*>(context); }

struct ResponseRelease {
  void operator()(MHD_Response* response) const { MHD_destroy_response(response); }
};

std::unique_ptr<MHD_Response, ResponseRelease> libraryResponseOf(HttpResponse& response) {
  if (!response.stream) {
    return std::unique_ptr<MHD_Response, ResponseRelease>(
        MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY));
  }
  auto body = std::make_unique<StreamedBody>();
  body->next = std::move(response.stream);
  auto made = std::unique_ptr<MHD_Response, ResponseRelease>(
      MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, kStreamBlockBytes, readStream, body.get(), freeStream));
  if (made) body.release();  // the library frees it with the response
  return made;
}

}  // namespace

bool queueResponse(MHD_Connection* connection, HttpResponse response) {
  const auto made = libraryResponseOf(response);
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

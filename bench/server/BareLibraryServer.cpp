#include "bench/server/BareLibraryServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <stdexcept>
#include <string_view>

namespace bench {
namespace {

constexpr std::string_view kEnvelope = R"({"state":200,"msg":"","data":{}})";

// Called for the head, for each part of the body, and once the body has come: only then answered.
MHD_Result answer(void* envelope, MHD_Connection* connection, const char*, const char*, const char*, const char*,
                  std::size_t* uploadSize, void** requestContext) {
  if (*requestContext == nullptr) {
    *requestContext = connection;  // any mark that the head has been seen
    return MHD_YES;
  }
  // Each part of the body is taken as consumed by setting its size to zero; left non-zero,
  // libmicrohttpd would offer the same bytes again.
  if (*uploadSize > 0) {
    *uploadSize = 0;
    return MHD_YES;
  }
  return MHD_queue_response(connection, MHD_HTTP_OK, static_cast<MHD_Response*>(envelope));
}

}  // namespace

BareLibraryServer::BareLibraryServer(std::size_t threads) {
  envelope_ =
      MHD_create_response_from_buffer(kEnvelope.size(), const_cast<char*>(kEnvelope.data()), MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(envelope_, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
  // The port stays 0 so the system picks a free one, read back once the daemon runs.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL | MHD_USE_INTERNAL_POLLING_THREAD, 0, nullptr, nullptr, &answer, envelope_,
                             MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads), MHD_OPTION_SOCK_ADDR,
                             &address, MHD_OPTION_END);
  if (!daemon_) {
    MHD_destroy_response(envelope_);
    throw std::runtime_error("libmicrohttpd did not start");
  }
  port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

BareLibraryServer::~BareLibraryServer() {
  MHD_stop_daemon(daemon_);
  MHD_destroy_response(envelope_);
}

}  // namespace bench

#include "server/http/FileResponse.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "kit/foundation/PosixError.h"

namespace school {

kit::Result<HttpResponse> fileResponse(const std::filesystem::path& path, std::string contentType) {
  // Non-blocking, so that a pipe put where a file was cannot hold the thread that opens it.
  Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (!descriptor || ::fstat(descriptor.get(), &status) != 0) {
    return kit::failure(kit::posixError(std::error_code(errno, std::generic_category())));
  }
  if (!S_ISREG(status.st_mode)) return kit::failure(kit::posixError(std::errc::invalid_argument));
  HttpResponse response;
  response.contentType = std::move(contentType);
  response.file = std::make_shared<const FileBody>(
      FileBody{.descriptor = std::move(descriptor), .size = static_cast<std::uint64_t>(status.st_size)});
  return response;
}

}  // namespace school

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"

namespace services {

// Splits a "multipart/x-mixed-replace" body, fed in chunks as they arrive, into its parts. Each
// part must state its Content-Length; a part larger than the limit, or bytes that are no part,
// make the stream malformed for good.
class MultipartReader {
 public:
  struct Part {
    std::string contentType;
    kit::Data body;
  };

  MultipartReader(std::string boundary, std::size_t partLimitBytes);

  // The parts completed by this chunk, in order; nothing once the stream is malformed.
  std::optional<std::vector<Part>> feed(const kit::Data& chunk);
  bool isMalformed() const { return malformed_; }

 private:
  // The next whole part at the front of the buffer, taken off it; none while it is incomplete.
  std::optional<Part> takePart();

  std::string delimiter_;  // "--<boundary>"
  std::size_t partLimitBytes_;
  std::string buffer_;
  bool malformed_ = false;
};

}  // namespace services

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Row;
}

// A page of posts or growth records, stored as read, and where the list goes on.
struct FeedPage {
  std::vector<std::shared_ptr<kit::Row>> rows;
  // An id-paged feed's next cursor (below 1: no more), or an album's page count; none when the
  // reply gives no "total".
  std::optional<std::int64_t> total;
};

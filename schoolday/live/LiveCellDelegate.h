#pragma once

#include <cstdint>

// What a camera row asks of its list: the play state of the camera at `index` to change.
class LiveCellDelegate {
 public:
  virtual ~LiveCellDelegate() = default;
  virtual void changePlayStateWithIndex(std::int64_t /*index*/) {}
};

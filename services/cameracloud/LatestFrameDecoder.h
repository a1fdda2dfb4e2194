#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Data.h"

namespace kit {
class DispatchQueue;
class Image;
}  // namespace kit

namespace services {

// Decodes a live stream's JPEG pictures on a serial queue of its own, off the main run loop, and
// hands each to the main run loop. When pictures come faster than they decode, only the newest
// waiting one is decoded: a live view shows now, never a backlog.
class LatestFrameDecoder {
 public:
  using Delivery = std::function<void(std::shared_ptr<kit::Image> picture)>;

  // `deliver` runs on the main run loop, for pictures that decoded, until this is destroyed.
  explicit LatestFrameDecoder(Delivery deliver);
  ~LatestFrameDecoder();
  LatestFrameDecoder(const LatestFrameDecoder&) = delete;
  LatestFrameDecoder& operator=(const LatestFrameDecoder&) = delete;

  // Any thread.
  void submit(kit::Data jpeg);

 private:
  struct State;
  static void drain(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace services

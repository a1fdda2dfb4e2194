/*
 * Decodes only the newest submitted JPEG. `submit` overwrites a single waiting slot and queues a
 * drain if none is pending. The drain empties the slot, decodes the picture and dispatches it to
 * main, looping until the slot stays empty. The state is shared with the queued work so it
 * outlives the decoder. The destructor sets `cancelled`, which stops new submissions and any
 * delivery not yet made.
 */
#include "services/cameracloud/LatestFrameDecoder.h"

#include <mutex>
#include <optional>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/gfx/Image.h"

namespace services {

struct LatestFrameDecoder::State {
  std::mutex mutex;
  std::optional<kit::Data> waiting;
  // True from the moment a drain is queued until it finds the slot empty; it keeps a second drain
  // from starting.
  bool draining = false;
  bool cancelled = false;
  Delivery deliver;
  std::shared_ptr<kit::DispatchQueue> queue = kit::DispatchQueue::serial("live-frame-decoder");
};

LatestFrameDecoder::LatestFrameDecoder(Delivery deliver) : state_(std::make_shared<State>()) {
  state_->deliver = std::move(deliver);
}

LatestFrameDecoder::~LatestFrameDecoder() {
  const std::lock_guard lock(state_->mutex);
  state_->cancelled = true;
  state_->waiting.reset();
}

void LatestFrameDecoder::submit(kit::Data jpeg) {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->waiting = std::move(jpeg);
    // The running drain will take this picture on its next loop; the picture it replaced is never
    // decoded.
    if (state_->draining) return;
    state_->draining = true;
  }
  state_->queue->async([state = state_] { drain(state); });
}

void LatestFrameDecoder::drain(const std::shared_ptr<State>& state) {
  for (;;) {
    kit::Data jpeg;
    {
      const std::lock_guard lock(state->mutex);
      // Clearing `draining` under the same lock as the empty check means a submit arriving
      // afterwards sees false and queues a new drain, so no picture is left waiting.
      if (!state->waiting) {
        state->draining = false;
        return;
      }
      jpeg = std::move(*state->waiting);
      state->waiting.reset();
    }
    auto picture = kit::Image::fromData(jpeg);
    // A picture that fails to decode is dropped, and the loop moves on to any newer one.
    if (!picture) continue;
    kit::dispatchMain([state, picture = std::move(picture)]() mutable {
      bool cancelled = false;
      {
        const std::lock_guard lock(state->mutex);
        // Checked right before delivery, because the decoder may be destroyed after this dispatch
        // was queued.
        cancelled = state->cancelled;
      }
      if (!cancelled) state->deliver(std::move(picture));
    });
  }
}

}  // namespace services

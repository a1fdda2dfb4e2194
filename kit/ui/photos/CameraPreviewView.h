#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {

class Timer;

// The camera's live picture: the drawn scene, redrawn every second while the view lives.
class CameraPreviewView final : public View {
 public:
  static constexpr double refreshInterval = 1;  // seconds; the scene's clock shows whole seconds

  explicit CameraPreviewView(Rect frame);
  ~CameraPreviewView() override;

  void didMoveToWindow() override;
  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Timer> timer_;
};

}  // namespace kit

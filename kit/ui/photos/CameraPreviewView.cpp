#include "kit/ui/photos/CameraPreviewView.h"

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Timer.h"
#include "kit/ui/CameraScene.h"

namespace kit {

CameraPreviewView::CameraPreviewView(Rect frame) : View(frame) {
  setBackgroundColor(Color::blackColor());
  setClipsToBounds(true);
}

CameraPreviewView::~CameraPreviewView() {
  if (timer_) timer_->invalidate();
}

// The timer runs only while the preview is on screen, so a hidden picker costs nothing.
void CameraPreviewView::didMoveToWindow() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (!window()) return;
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = Timer::scheduled(refreshInterval, true, [weak](Timer& timer) {
    const auto self = weak.lock();
    if (!self) {
      timer.invalidate();
      return;
    }
    self->setNeedsDisplay();
  });
}

void CameraPreviewView::draw(Canvas& canvas) { CameraScene::draw(canvas, bounds(), RunLoop::main().clock()->now()); }

}  // namespace kit

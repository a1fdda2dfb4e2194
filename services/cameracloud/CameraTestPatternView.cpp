/*
 * Draws seven vertical colour bars that slide right by an eighth of a bar on each timer tick,
 * wrapping around. The timer holds the view weakly and invalidates itself once the view is gone.
 * `stopAnimating` and the destructor also invalidate it.
 */
#include "services/cameracloud/CameraTestPatternView.h"

#include <array>

#include "kit/foundation/Timer.h"
#include "kit/gfx/Canvas.h"

namespace services {
namespace {

constexpr std::array<kit::Color, CameraTestPatternView::barCount> kBars = {
    kit::Color::rgb(192, 192, 192), kit::Color::rgb(192, 192, 0), kit::Color::rgb(0, 192, 192),
    kit::Color::rgb(0, 192, 0),     kit::Color::rgb(192, 0, 192), kit::Color::rgb(192, 0, 0),
    kit::Color::rgb(0, 0, 192),
};
constexpr int kStepsPerBar = 8;

}  // namespace

CameraTestPatternView::CameraTestPatternView(kit::Rect frame) : View(frame) {
  setBackgroundColor(kit::Color::blackColor());
  // Clipping hides the last bar as it slides past the right edge.
  setClipsToBounds(true);
}

CameraTestPatternView::~CameraTestPatternView() { stopAnimating(); }

void CameraTestPatternView::startAnimating() {
  // A second start is ignored, so ticks never double up on one view.
  if (isAnimating()) return;
  // `weak_from_this` is empty unless the view is owned by a shared_ptr; in that case the first
  // tick finds no view and invalidates the timer.
  std::weak_ptr<View> weakSelf = weak_from_this();
  timer_ = kit::Timer::scheduled(frameInterval, true, [weakSelf](kit::Timer& timer) {
    auto self = std::static_pointer_cast<CameraTestPatternView>(weakSelf.lock());
    if (!self) {
      timer.invalidate();
      return;
    }
    self->advance();
  });
}

void CameraTestPatternView::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

bool CameraTestPatternView::isAnimating() const { return timer_ && timer_->isValid(); }

void CameraTestPatternView::advance() {
  ++phase_;
  setNeedsDisplay();
}

void CameraTestPatternView::draw(kit::Canvas& canvas) {
  const kit::Rect area = bounds();
  const double barWidth = area.width() / barCount;
  // Zero or negative width draws nothing.
  if (barWidth <= 0) return;
  // For example, width 700 gives barWidth 100; at phase 60, 60 % 56 = 4 steps, so the shift is 4 ×
  // 100 / 8 = 50, half a bar.
  const double shift = static_cast<double>(phase_ % (barCount * kStepsPerBar)) * barWidth / kStepsPerBar;
  // One extra bar covers the gap the shift opens on the left.
  for (int i = -1; i < barCount; ++i) {
    // For i = -1, (−1 + 7) % 7 = 6 picks the last colour, so the bar entering from the left
    // continues the cycle.
    const auto colour = kBars[static_cast<std::size_t>((i + barCount) % barCount)];
    canvas.fillRect({area.x() + shift + i * barWidth, area.y(), barWidth, area.height()}, colour);
  }
}

}  // namespace services

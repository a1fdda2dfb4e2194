#include "kit/ui/ToastPanel.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Animation.h"
#include "kit/ui/ControlClearance.h"

namespace kit {

ToastPanel::ToastPanel(std::string text, const ToastPanelStyle& style)
    : label_(std::make_shared<Label>()), padding_(style.padding), screenMargin_(style.screenMargin) {
  setBackgroundColor(style.backgroundColor);
  setCornerRadius(style.cornerRadius);
  setClipsToBounds(true);
  setUserInteractionEnabled(false);
  label_->setFont(style.font);
  label_->setTextColor(style.textColor);
  label_->setTextAlignment(TextAlignment::center);
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(LineBreakMode::wordWrap);
  label_->setText(std::move(text));
  addSubview(label_);
}

ToastPanel::~ToastPanel() {
  if (hideTimer_) hideTimer_->invalidate();
}

void ToastPanel::placeIn(const View& host, double belowCentre) {
  const Rect area = host.bounds();
  const double maxTextWidth = std::max(0.0, area.width() - 2 * screenMargin_ - 2 * padding_);
  const Size text = label_->sizeThatFits({maxTextWidth, 0});
  const double width = std::ceil(std::min(text.width, maxTextWidth)) + 2 * padding_;
  const double height = std::ceil(text.height) + 2 * padding_;
  setFrame(clearOfControls({area.midX() - width / 2, area.midY() + belowCentre - height / 2, width, height}, host));
}

void ToastPanel::hideAfter(double delay, double fadeSeconds) {
  if (hideTimer_) hideTimer_->invalidate();
  const auto weak = weakSelf(this);
  hideTimer_ = Timer::scheduled(delay, false, [weak, fadeSeconds](Timer&) {
    if (auto panel = weak.lock()) panel->fadeOut(fadeSeconds);
  });
}

void ToastPanel::hideNow() {
  if (hideTimer_) hideTimer_->invalidate();
  hideTimer_.reset();
  removeAllAnimations();
  removeFromSuperview();
}

void ToastPanel::fadeOut(double fadeSeconds) {
  hideTimer_.reset();
  if (fadeSeconds <= 0) {
    removeFromSuperview();
    return;
  }
  const auto weak = weakSelf(this);
  animate(
      fadeSeconds, [this] { setAlpha(0); },
      [weak](bool) {
        if (auto panel = weak.lock()) panel->removeFromSuperview();
      });
}

void ToastPanel::layoutSubviews() { label_->setFrame(bounds().insetBy(padding_, padding_)); }

}  // namespace kit

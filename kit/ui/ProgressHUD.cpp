#include "kit/ui/ProgressHUD.h"

#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Application.h"
#include "kit/ui/ToastPanel.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

ToastPanelStyle hintStyle() {
  ToastPanelStyle style;
  style.font = Font::bold(16);
  style.textColor = Color::whiteColor();
  style.backgroundColor = Color::blackColor().withAlpha(0.8);
  style.cornerRadius = ProgressHUD::panelCornerRadius;
  style.padding = ProgressHUD::hintMargin;
  style.screenMargin = 2 * ProgressHUD::hintMargin;
  return style;
}

}  // namespace

ProgressHUD::ProgressHUD()
    : panel_(std::make_shared<View>()),
      spinner_(std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::whiteLarge)) {
  setBackgroundColor(Color::blackColor().withAlpha(dimmingOpacity));
  panel_->setBackgroundColor(Color::blackColor().withAlpha(0.8));
  panel_->setCornerRadius(panelCornerRadius);
  addSubview(panel_);
  panel_->addSubview(spinner_);
}

ProgressHUD::~ProgressHUD() = default;

std::shared_ptr<ProgressHUD> ProgressHUD::show() {
  auto window = Application::shared().keyWindow();
  return window ? showInView(*window) : nullptr;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showInView(View& view) {
  if (auto showing = hudInView(view)) return showing;
  auto hud = std::make_shared<ProgressHUD>();
  hud->setFrame(view.bounds());
  view.addSubview(hud);
  return hud;
}

void ProgressHUD::dismiss() {
  if (auto window = Application::shared().keyWindow()) dismissFromView(*window);
}

void ProgressHUD::dismissFromView(View& view) {
  if (auto hud = hudInView(view)) hud->removeFromSuperview();
}

std::shared_ptr<ProgressHUD> ProgressHUD::hudInView(const View& view) {
  for (const auto& subview : view.subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview)) return hud;
  }
  return nullptr;
}

bool ProgressHUD::isVisible() {
  auto window = Application::shared().keyWindow();
  return window && hudInView(*window);
}

std::shared_ptr<ToastPanel> ProgressHUD::showHint(std::string text) {
  auto window = Application::shared().keyWindow();
  return window ? showHint(std::move(text), *window) : nullptr;
}

std::shared_ptr<ToastPanel> ProgressHUD::showHint(std::string text, View& view) {
  auto hint = std::make_shared<ToastPanel>(std::move(text), hintStyle());
  hint->placeIn(view, hintOffsetBelowCentre);
  view.addSubview(hint);
  hint->hideAfter(hintSeconds, 0);
  return hint;
}

void ProgressHUD::layoutSubviews() {
  const Rect area = bounds();
  panel_->setFrame({area.midX() - panelSize / 2, area.midY() - panelSize / 2, panelSize, panelSize});
  const Size spinner = spinner_->sizeThatFits({});
  spinner_->setFrame(
      {(panelSize - spinner.width) / 2, (panelSize - spinner.height) / 2, spinner.width, spinner.height});
}

void ProgressHUD::didMoveToWindow() {
  if (window()) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
}

}  // namespace kit

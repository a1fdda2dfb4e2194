/*
 * Builds the bottom picker panel in two kinds, a date wheel or an empty picker wheel, sharing one
 * layout: a dimming image, the wheel, a divider line, cancel and confirm buttons and a full-width
 * tap area above the bar. Each factory creates its wheel, lays out the panel, then adds it to the
 * application's key window. The buttons call back through weak bindings to the panel. The confirm
 * handler hands the wheel to the delegate if one is still alive and then removes the panel; cancel
 * and the outside area only remove it.
 */
#include "widgets/DatePickerView.h"

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Window.h"

namespace {

constexpr const char* kDimmingImage = "alpha";
constexpr const char* kLineImage = "line";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kOkTitle = "确定";

std::shared_ptr<kit::Button> barButton(kit::Rect frame, const char* title) {
  auto button = kit::Button::buttonWithType(kit::ButtonType::system);
  button->setFrame(frame);
  button->setBackgroundColor(kit::Color::whiteColor());
  button->setTitle(title);
  return button;
}

}  // namespace

DatePickerView::DatePickerView(kit::Rect frame) : kit::View(frame) {}

std::shared_ptr<DatePickerView> DatePickerView::initWithFrame(kit::Rect frame) {
  auto panel = std::make_shared<DatePickerView>(frame);
  panel->mDatePicker_ = std::make_shared<kit::DatePicker>();
  panel->mDatePicker_->setDatePickerMode(kit::DatePickerMode::date);
  // Starts on the main run loop's current moment; presetDate can replace it afterwards.
  panel->mDatePicker_->setDate(kit::RunLoop::main().now(), true);
  panel->layOut(panel->mDatePicker_, dateWheelHeight, &DatePickerView::okAction);
  putOnKeyWindow(panel);
  return panel;
}

std::shared_ptr<DatePickerView> DatePickerView::initWithCityFrame(kit::Rect frame) {
  auto panel = std::make_shared<DatePickerView>(frame);
  panel->mPickerView_ = std::make_shared<kit::PickerView>();
  panel->layOut(panel->mPickerView_, cityWheelHeight, &DatePickerView::cityOkAction);
  putOnKeyWindow(panel);
  return panel;
}

void DatePickerView::putOnKeyWindow(const std::shared_ptr<DatePickerView>& panel) {
  // Without a key window the panel is built but never shown, and the factory still returns it.
  if (auto window = kit::Application::shared().keyWindow()) window->addSubview(panel);
}

void DatePickerView::layOut(const std::shared_ptr<kit::View>& wheel, double wheelHeight,
                            void (DatePickerView::*confirm)()) {
  const double width = bounds().width();
  const double height = bounds().height();
  // Both kinds place the bar and wheel by dateWheelHeight. With a 600-point panel the bar spans
  // 360 to 400 and the wheel starts at 400, so the 220-point city wheel ends 20 points below the
  // panel.
  const double barTop = height - dateWheelHeight - buttonHeight;

  // Added first, so everything added after it draws over the dimmed screen.
  auto dimming = std::make_shared<kit::ImageView>(bounds());
  dimming->setImage(kit::Image::named(kDimmingImage));
  addSubview(dimming);

  wheel->setFrame({0, height - dateWheelHeight, width, wheelHeight});
  wheel->setBackgroundColor(kit::Color::whiteColor());
  addSubview(wheel);

  auto line = std::make_shared<kit::ImageView>(kit::Rect{0, height - dateWheelHeight, width, 1});
  line->setImage(kit::Image::named(kLineImage));
  addSubview(line);

  auto cancel = barButton({0, barTop, width / 2, buttonHeight}, kCancelTitle);
  // The action is bound weakly to the panel, which holds this button as a subview.
  cancel->addTarget(kit::bindWeak(this, &DatePickerView::cancelAction), kit::ControlEvent::touchUpInside);
  addSubview(cancel);
  auto ok = barButton({width / 2, barTop, width / 2, buttonHeight}, kOkTitle);
  ok->addTarget(kit::bindWeak(this, confirm), kit::ControlEvent::touchUpInside);
  addSubview(ok);

  // A tap anywhere above the bar closes the panel.
  auto outside = std::make_shared<kit::Button>(kit::Rect{0, 0, width, barTop});
  // Added last, so it lies above the dimming image and the line.
  outside->addTarget(kit::bindWeak(this, &DatePickerView::cancelAction), kit::ControlEvent::touchUpInside);
  addSubview(outside);
}

bool DatePickerView::presetDate(std::string_view text) {
  if (!mDatePicker_ || text.empty()) return false;
  // An empty or unparsable text gives false and leaves the wheel unchanged, as does a city panel,
  // which has no date wheel.
  const auto date = kit::DateFormatter(presetFormat).dateFromString(text);
  if (!date) return false;
  mDatePicker_->setDate(*date);
  return true;
}

// The delegate hears nothing.
void DatePickerView::cancelAction() { removeFromSuperview(); }

void DatePickerView::okAction() {
  // Kept alive until the panel is gone: the delegate may drop its own reference.
  const auto self = kit::sharedSelf(this);
  // Without a live delegate the choice is dropped, but the panel still closes.
  if (auto listener = delegate(); listener && mDatePicker_) listener->doChangeDate(*mDatePicker_);
  removeFromSuperview();
}

void DatePickerView::cityOkAction() {
  const auto self = kit::sharedSelf(this);
  if (auto listener = delegate(); listener && mPickerView_) listener->doCityChange(*mPickerView_);
  removeFromSuperview();
}

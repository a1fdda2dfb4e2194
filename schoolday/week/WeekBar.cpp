/*
 * Builds the week navigation bar: a white view with a line at its top, and previous and next
 * buttons filling the width on either side of a raised centre button for the current week. Each
 * button's action wraps a plain callback through ignoringSender. The callbacks are moved out of
 * actions, so each is used once.
 */
#include "schoolday/week/WeekBar.h"

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"

namespace {

constexpr double kTodayWidth = 55;
constexpr double kTodayHeight = 47;
constexpr double kTodayRise = 8;
constexpr float kTitleSize = 15;

// Adapts a callback without arguments to a control action. An empty callback makes the button do
// nothing.
kit::Control::Action ignoringSender(std::function<void()> action) {
  return [action = std::move(action)](kit::Control&) {
    if (action) action();
  };
}

}  // namespace

std::shared_ptr<kit::View> WeekBar::make(double width, double top, Actions actions) {
  using Kind = FuncPublic::ButtonKind;
  auto bar = std::make_shared<kit::View>(kit::Rect{0, top, width, height});
  bar->setBackgroundColor(kit::Color::whiteColor());
  FuncPublic::createImageView(bar, "line", {0, 0, width, 1});
  // For a width of 375, side is (375 - 55) / 2 = 160, so previous spans 0..160, this week spans
  // 160..215 and next spans 215..375.
  const double side = (width - kTodayWidth) / 2;
  FuncPublic::createButton(bar, "上一周", "", Kind::backgroundImage, {0, 0, side, height},
                           ignoringSender(std::move(actions.preweek)), 0, BaseViewController::brandColor, kTitleSize);
  FuncPublic::createButton(bar, "下一周", "", Kind::backgroundImage, {side + kTodayWidth, 0, side, height},
                           ignoringSender(std::move(actions.nextweek)), 0, BaseViewController::brandColor, kTitleSize);
  // At y -8 with a height of 47, this button pokes 8 points above the bar's top and ends at 39, 11
  // points short of the bar's bottom.
  FuncPublic::createButton(bar, "本周", "btn_week", Kind::backgroundImage,
                           {side, -kTodayRise, kTodayWidth, kTodayHeight}, ignoringSender(std::move(actions.today)), 0,
                           kit::Color::whiteColor(), kTitleSize);
  return bar;
}

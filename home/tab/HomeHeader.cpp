#include "home/tab/HomeHeader.h"

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace {

constexpr double kDefaultFontSize = 17;
constexpr double kInfoFontSize = 16;

}  // namespace

HomeHeader::HomeHeader() { setUserInteractionEnabled(true); }

std::shared_ptr<kit::ImageView> HomeHeader::bgView() {
  if (auto view = bgView_.lock()) return view;
  auto view = std::make_shared<kit::ImageView>();
  view->setUserInteractionEnabled(true);
  addSubview(view);
  bgView_ = view;
  return view;
}

std::shared_ptr<kit::ImageView> HomeHeader::iconView() {
  if (auto view = iconView_.lock()) return view;
  auto view = std::make_shared<kit::ImageView>();
  view->setContentMode(kit::ContentMode::scaleAspectFill);
  view->setClipsToBounds(true);
  view->setBorderWidth(4);
  view->setBorderColor(kit::Color::whiteColor().withAlpha(0.65));
  view->setUserInteractionEnabled(true);
  addTap(*view, &HomeHeader::kidAction_);
  bgView()->addSubview(view);
  iconView_ = view;
  return view;
}

std::shared_ptr<kit::Label> HomeHeader::nameLabel() {
  if (auto label = nameLabel_.lock()) return label;
  auto label = makeLabel(kDefaultFontSize);
  bgView()->addSubview(label);
  nameLabel_ = label;
  return label;
}

std::shared_ptr<kit::Label> HomeHeader::infoLabel() {
  if (auto label = infoLabel_.lock()) return label;
  auto label = makeLabel(kInfoFontSize);
  label->setUserInteractionEnabled(true);
  addTap(*label, &HomeHeader::schoolInfoAction_);
  bgView()->addSubview(label);
  infoLabel_ = label;
  return label;
}

std::shared_ptr<kit::View> HomeHeader::line() {
  if (auto view = line_.lock()) return view;
  auto view = std::make_shared<kit::View>();
  view->setBackgroundColor(firstLineColor);
  view->setAlpha(0.6);
  addSubview(view);
  line_ = view;
  return view;
}

void HomeHeader::layoutForWidth(double w) {
  const double height = w / 1.5;
  const double s = w / 4.5;
  const double h = w > 320 ? 48 : 44;
  const double n = w > 320 ? 96 : 88;
  setFrame({0, 0, w, height});
  bgView()->setFrame({0, 0, w, height});
  auto icon = iconView();
  icon->setFrame({w / 2 - s / 2, height * 0.25, s, s});
  icon->setCornerRadius(s / 5);
  nameLabel()->setFrame({w / 2 - n, icon->frame().maxY(), 2 * n, h});
  auto info = infoLabel();
  info->setFrame({0, height - h, w, h});
  line()->setFrame({0, info->frame().minY(), w, 0.5});
}

std::shared_ptr<kit::Label> HomeHeader::makeLabel(double fontSize) {
  auto label = std::make_shared<kit::Label>();
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(kit::Color::whiteColor());
  label->setTextAlignment(kit::TextAlignment::center);
  return label;
}

void HomeHeader::addTap(kit::View& view, std::function<void()> HomeHeader::*action) {
  auto tap = std::make_shared<kit::TapGestureRecognizer>();
  // The header owns the views and so the recognizers that call it.
  tap->addTarget(
      [this, action](kit::GestureRecognizer&) {
        if (this->*action) (this->*action)();
      },
      this);
  view.addGestureRecognizer(std::move(tap));
}

#include "home/tab/HomeCell.h"

#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

constexpr kit::Color kTitleColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kBorderColor = kit::Color::rgb(244, 244, 244);
constexpr double kFontSize = 13;

std::shared_ptr<kit::Label> makeLabel() {
  auto label = std::make_shared<kit::Label>();
  label->setFont(kit::Font::system(kFontSize));
  label->setTextAlignment(kit::TextAlignment::center);
  return label;
}

}  // namespace

HomeCell::HomeCell() {
  setBackgroundColor(kit::Color::whiteColor());
  setBorderWidth(0.5);
  setBorderColor(kBorderColor);
}

std::shared_ptr<kit::ImageView> HomeCell::imageView() {
  if (auto view = imageView_.lock()) return view;
  auto view = std::make_shared<kit::ImageView>();
  view->setContentMode(kit::ContentMode::scaleAspectFit);
  contentView()->addSubview(view);
  imageView_ = view;
  return view;
}

std::shared_ptr<kit::Label> HomeCell::titleLabel() {
  if (auto label = titleLabel_.lock()) return label;
  auto label = makeLabel();
  contentView()->addSubview(label);
  titleLabel_ = label;
  return label;
}

std::shared_ptr<kit::Label> HomeCell::badgeLabel() {
  if (auto label = badgeLabel_.lock()) return label;
  auto label = makeLabel();
  label->setBackgroundColor(kit::Color::redColor());
  label->setTextColor(kit::Color::whiteColor());
  contentView()->addSubview(label);
  badgeLabel_ = label;
  return label;
}

void HomeCell::show(const kit::Value& item) {
  const auto text = [&](const char* key) { return FuncPublic::objTostr(item.value(key, kit::Value())); };
  imageView()->setImage(kit::Image::named(text("icon")));
  auto title = titleLabel();
  title->setText(text("title"));
  title->setTextColor(kTitleColor);
  auto badge = badgeLabel();
  badge->setCornerRadius(3);
  badge->setClipsToBounds(true);
  badge->setAlpha(text("badge") == "1" ? 1 : 0);
  setNeedsLayout();
}

// The grid sizes the cell after asking for it, so the parts follow the cell's size here.
void HomeCell::layoutSubviews() {
  kit::CollectionViewCell::layoutSubviews();
  const double a = bounds().size.width;
  const double c = bounds().size.height;
  imageView()->setFrame({0.37 * a, 0.22 * c, 0.24 * a, 0.24 * c});
  titleLabel()->setFrame({0, 0.6 * c, a, 0.2 * c});
  badgeLabel()->setFrame({a - 25, 23, 6, 6});
}

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "services/ImageLoader.h"

namespace {

constexpr double kDefaultFontSize = 15;
// How far a one-line label may shrink its text to fit: further down a long text turns
// unreadable, so what still does not fit is cut at its end instead.
constexpr double kMinimumScaleFactor = 0.75;

void addTo(const std::shared_ptr<kit::View>& parent, const std::shared_ptr<kit::View>& view) {
  if (parent) parent->addSubview(view);
}

}  // namespace

std::shared_ptr<kit::Label> FuncPublic::createLabel(const std::shared_ptr<kit::View>& parent, const kit::Value& text,
                                                    kit::Rect frame, int fontSize, bool bold,
                                                    kit::TextAlignment alignment, int lines, int tag,
                                                    std::optional<kit::Color> color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setBackgroundColor(kit::Color::clearColor());
  label->setTag(tag);
  label->setText(FuncPublic::objTostr(text));
  label->setNumberOfLines(lines);
  label->setTextColor(color.value_or(kit::Color::blackColor()));
  if (fontSize < 1) {
    label->setFont(kit::Font::system(kDefaultFontSize));
  } else {
    label->setFont(bold ? kit::Font::bold(fontSize) : kit::Font::system(fontSize));
  }
  label->setTextAlignment(alignment);
  if (lines == 1) {
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(kMinimumScaleFactor);
  }
  addTo(parent, label);
  return label;
}

std::shared_ptr<kit::ImageView> FuncPublic::createImageView(const std::shared_ptr<kit::View>& parent,
                                                            const std::string& name, kit::Rect frame) {
  auto imageView = std::make_shared<kit::ImageView>(frame);
  imageView->setImage(kit::Image::named(name));
  addTo(parent, imageView);
  return imageView;
}

std::shared_ptr<kit::ImageView> FuncPublic::createImagePath(const std::shared_ptr<kit::View>& parent,
                                                            const kit::Value& path,
                                                            const std::optional<std::string>& placeholder,
                                                            kit::Rect frame, bool radius) {
  auto imageView = std::make_shared<kit::ImageView>(frame);
  imageView->setContentMode(kit::ContentMode::scaleAspectFill);
  imageView->setClipsToBounds(true);
  if (radius) imageView->setCornerRadius(5);
  addTo(parent, imageView);
  auto placeholderImage = kit::Image::named(placeholder.value_or("_placeholder"));
  const auto loader = AppContext::current().imageLoader;
  if (FuncPublic::isEmpty(path) || !loader) {
    imageView->setImage(std::move(placeholderImage));
  } else {
    loader->setImage(*imageView, FuncPublic::fileUrl(path).value_or(""), std::move(placeholderImage));
  }
  return imageView;
}

std::shared_ptr<kit::Button> FuncPublic::createButton(const std::shared_ptr<kit::View>& parent,
                                                      const std::string& title, const std::string& image,
                                                      ButtonKind kind, kit::Rect frame, kit::Control::Action action,
                                                      int tag, std::optional<kit::Color> color, float fontSize) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::custom);
  button->setTag(tag);
  addTo(parent, button);
  button->setFont(kit::Font::system(fontSize > 0 ? fontSize : kDefaultFontSize));
  button->setTitle(title);
  button->setTitleColor(color.value_or(kit::Color::blackColor()));
  if (!image.empty()) {
    if (kind == ButtonKind::imageBesideTitle) {
      button->setImage(kit::Image::named(image));
      button->setTitleEdgeInsets(kit::EdgeInsets{0, 10, 0, 0});
    } else {
      button->setBackgroundImage(kit::Image::named(image));
    }
  }
  if (action) button->addTarget(std::move(action), kit::ControlEvent::touchUpInside);
  return button;
}

void FuncPublic::setLabel(const std::shared_ptr<kit::Label>& label, unsigned count) {
  if (!label) return;
  if (count == 0) {
    label->setHidden(true);
    return;
  }
  const std::string text = std::to_string(static_cast<int>(count));
  const kit::Font font = kit::Font::system(11);
  const double width = kit::TextLayout(text, font).measure(kit::Size{60, 13}).width + 10;
  label->setHidden(false);
  label->setText(text);
  label->setFont(font);
  label->setCornerRadius(8);
  label->setClipsToBounds(true);
  label->setFrame(kit::Rect(label->frame().origin, kit::Size{width, 16}));
}

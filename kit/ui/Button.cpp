/*
 * Implements the button's per-state looks, kept in an eight-entry table indexed by the state's low
 * three bits. Lookups fall back to the normal state's entry when the exact state has no value.
 * Every look setter and every state change goes through refreshContent, which pushes the current
 * state's title, colour and image into the label and image view and marks layout and display
 * dirty. sizeThatFits and layoutSubviews both measure through titleSize and imageSize and place
 * the image then the title in one row inside the content insets. draw paints only the background
 * image.
 */
#include "kit/ui/Button.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/ContentMode.h"

namespace kit {
namespace {

constexpr Color systemTint = Color::rgb(0, 122, 255);
// Multiplied into the title colour's alpha while a system button is highlighted, so an opaque
// title drops to alpha 0.2.
constexpr double systemHighlightAlpha = 0.2;

// How far insets move an item placed by the alignment within its rect.
double shift(double leading, double trailing, bool fromLeading, bool fromTrailing) {
  // Leading alignment applies only the leading inset and trailing applies only the trailing inset,
  // negated to move back. Centred moves by half the difference: left 10 and right 4 move the item
  // 3.
  if (fromLeading) return leading;
  if (fromTrailing) return -trailing;
  return (leading - trailing) / 2;
}

// Whether the mode already resizes the image to the bounds. For any other mode, draw substitutes
// scaleAspectFit when the image is bigger than the bounds.
bool scalesContent(ContentMode mode) {
  return mode == ContentMode::scaleToFill || mode == ContentMode::scaleAspectFit ||
         mode == ContentMode::scaleAspectFill || mode == ContentMode::redraw;
}

// The button lays its image view out at the image's size shrunk into the content rect; an image
// larger than that frame is drawn shrunk to fit (keeping its aspect) rather than clipped.
class ButtonImageView : public ImageView {
 public:
  // The mode is chosen on each draw, so the configured mode still applies when the image fits. A
  // 40x40 image in 30x30 bounds in center mode is drawn aspect-fit instead.
  void draw(Canvas& canvas) override {
    const auto& image = displayedImage();
    if (!image) return;
    Size size = image->size();
    bool larger = size.width > bounds().width() || size.height > bounds().height();
    canvas.drawImage(*image, bounds(),
                     larger && !scalesContent(contentMode()) ? ContentMode::scaleAspectFit : contentMode());
  }
};

// `size` scaled down, keeping its aspect, until it fits `room`; never scaled up.
Size shrunkToFit(Size size, Size room) {
  // A zero or negative side would divide by zero below, so such sizes come back unchanged.
  if (size.width <= 0 || size.height <= 0) return size;
  // The scale is the smallest of 1 and the two room ratios, so it never enlarges, and negative
  // room clamps to 0 and gives a zero size. For 200x100 into 50x50 the scale is min(1, 0.25, 0.5)
  // = 0.25, giving 50x25.
  double scale = std::min({1.0, std::max(0.0, room.width) / size.width, std::max(0.0, room.height) / size.height});
  return {size.width * scale, size.height * scale};
}

}  // namespace

// Delegates with an empty frame; layout sizes the button later.
Button::Button(ButtonType type) : Button(Rect{}, type) {}

Button::Button(Rect frame, ButtonType type)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ButtonImageView>()) {
  titleLabel_->setFont(Font::system(type == ButtonType::system ? 15 : 17));
  titleLabel_->setLineBreakMode(LineBreakMode::truncateMiddle);
  // Center keeps a fitting image at its own size; ButtonImageView shrinks it only when it is too
  // large.
  imageView_->setContentMode(ContentMode::center);
  addSubview(imageView_);
  addSubview(titleLabel_);
  // Pushes the initial, still empty look into the subviews and schedules layout.
  refreshContent();
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(type); }

// Takes the exact state's field when it tests true (an engaged optional or a non-null pointer),
// else the normal state's field, which may be empty too. No other states are consulted, and the
// reference points into looks_.
template <class Field>
const Field& Button::lookup(ControlState state, Field StateLook::*field) const {
  const Field& exact = look(state).*field;
  if (exact) return exact;
  return look(ControlState::normal).*field;
}

void Button::setTitle(std::string title, ControlState state) {
  look(state).title = std::move(title);
  refreshContent();
}

std::string Button::title(ControlState state) const {
  const auto& title = lookup(state, &StateLook::title);
  // With no title for the state or for normal, the answer is an empty string.
  return title ? *title : std::string();
}

void Button::setTitleColor(Color color, ControlState state) {
  look(state).titleColor = color;
  refreshContent();
}

Color Button::titleColor(ControlState state) const {
  const auto& color = lookup(state, &StateLook::titleColor);
  if (color) return *color;
  // With no colour for the state or for normal, the type decides: systemTint for system buttons,
  // white for custom ones.
  return type_ == ButtonType::system ? systemTint : Color::whiteColor();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
  look(state).image = std::move(image);
  refreshContent();
}

std::shared_ptr<Image> Button::image(ControlState state) const { return lookup(state, &StateLook::image); }

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
  look(state).backgroundImage = std::move(image);
  refreshContent();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
  return lookup(state, &StateLook::backgroundImage);
}

// Only the size changes, not the text or image, so layout is enough and refreshContent is not
// needed.
void Button::setFont(Font font) {
  titleLabel_->setFont(font);
  setNeedsLayout();
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
  contentEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
  titleEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
  imageEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::stateChanged() {
  // The subviews already show the new state's look by the time Control::stateChanged runs.
  refreshContent();
  Control::stateChanged();
}

void Button::refreshContent() {
  ControlState current = state();
  titleLabel_->setText(title(current));
  Color color = titleColor(current);
  // Dimming scales the resolved colour's own alpha, so a title at alpha 0.5 goes to 0.1 while
  // highlighted.
  if (type_ == ButtonType::system && isHighlighted()) color = color.withAlpha(color.alpha * systemHighlightAlpha);
  titleLabel_->setTextColor(color);
  imageView_->setImage(image(current));
  setNeedsLayout();
  setNeedsDisplay();
}

// An empty text counts as zero size, so it adds no width; otherwise the label's own fitting size
// is used.
Size Button::titleSize() const { return titleLabel_->text().empty() ? Size{} : titleLabel_->sizeThatFits({0, 0}); }

Size Button::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : Size{};
}

// The proposed size is ignored. Width is title plus image side by side and height is the taller of
// the two, plus the content insets; the title and image insets are not counted. The current
// state's background only ever enlarges this: a 60x20 title, 20x20 image and insets of 5 give
// 90x30, and a 100x44 background makes it 100x44.
Size Button::sizeThatFits(Size) const {
  Size title = titleSize(), image = imageSize();
  Size content{title.width + image.width, std::max(title.height, image.height)};
  content.width += contentEdgeInsets_.left + contentEdgeInsets_.right;
  content.height += contentEdgeInsets_.top + contentEdgeInsets_.bottom;
  if (auto background = backgroundImage(state())) {
    content.width = std::max(content.width, background->size().width);
    content.height = std::max(content.height, background->size().height);
  }
  return content;
}

void Button::layoutSubviews() {
  Rect content = bounds().inset(contentEdgeInsets_);
  // As on the platform, the image's insets also narrow the room it may take.
  Size image = shrunkToFit(imageSize(), content.inset(imageEdgeInsets_).size);
  Size title = titleSize();
  // The title gets the width the image leaves, never negative: with content 100 wide and an image
  // 30 wide, a 90-wide title becomes 70.
  title.width = std::min(title.width, std::max(0.0, content.width() - image.width));
  auto horizontal = contentHorizontalAlignment();
  auto vertical = contentVerticalAlignment();
  // Fill stretches the title over all the remaining width, even past its measured size.
  if (horizontal == ContentHorizontalAlignment::fill) title.width = std::max(0.0, content.width() - image.width);

  double total = image.width + title.width;
  double x = content.x();
  // Left and fill start at the content's left edge, center splits the spare width, and right ends
  // the pair at maxX.
  if (horizontal == ContentHorizontalAlignment::center) x += (content.width() - total) / 2;
  if (horizontal == ContentHorizontalAlignment::right) x = content.maxX() - total;
  // Fill counts as leading, so it uses only the left inset of each item.
  bool leading = horizontal == ContentHorizontalAlignment::left || horizontal == ContentHorizontalAlignment::fill;
  bool trailing = horizontal == ContentHorizontalAlignment::right;
  bool top = vertical == ContentVerticalAlignment::top;
  bool bottom = vertical == ContentVerticalAlignment::bottom;

  // Vertical fill stretches the item to the content height, top and bottom pin it to an edge, and
  // anything else centres it. The item's own insets then shift it without resizing it.
  auto place = [&](double itemX, Size size, const EdgeInsets& insets) {
    if (vertical == ContentVerticalAlignment::fill) size.height = content.height();
    double y = top      ? content.y()
               : bottom ? content.maxY() - size.height
                        : content.y() + (content.height() - size.height) / 2;
    return Rect{itemX + shift(insets.left, insets.right, leading, trailing),
                y + shift(insets.top, insets.bottom, top, bottom), size.width, size.height};
  };
  imageView_->setFrame(place(x, image, imageEdgeInsets_));
  // The title starts where the image ends before the image insets apply, so those insets move the
  // image alone.
  titleLabel_->setFrame(place(x + image.width, title, titleEdgeInsets_));
}

void Button::draw(Canvas& canvas) {
  // The background is stretched over the bounds regardless of aspect; the title and image are
  // subviews that draw themselves.
  if (auto background = backgroundImage(state())) canvas.drawImage(*background, bounds(), ContentMode::scaleToFill);
}

}  // namespace kit

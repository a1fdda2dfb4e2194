/*
 * Builds the navigation bar's look and content from the last two navigation items.
 * `applyBackground` recomputes the background and hairline image views whenever the bar tint,
 * translucency, background image or shadow image changes. Changes to the items, the tint or the
 * title attributes go through `rebuildContent`, which subscribes afresh to the shown items'
 * observers, throws away and recreates every content subview, then lays them out. `layoutSubviews`
 * packs the left views from the leading edge and the right views from the trailing edge, then
 * centres the title in the room between them.
 */
#include "kit/ui/NavigationBar.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/Path.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationItem.h"

namespace kit {
namespace {

constexpr Color navigationTint = Color::rgb(0, 122, 255);
constexpr Color navigationBarColor = Color::rgb(247, 247, 247);
constexpr Color navigationShadowColor = Color::rgb(0, 0, 0, 0.3);
// Multiplies the bar colour's alpha when the bar is translucent, so the default grey at alpha 1
// becomes 0.85.
constexpr double translucentAlpha = 0.85;
constexpr double disabledAlpha = 0.35;
// Faded states multiply the colour's own alpha, so a highlighted item in an opaque tint draws at
// 0.2 alpha and a disabled one at 0.35.
constexpr double highlightedAlpha = 0.2;
// The back title is inset right by this gap, and the button is widened by the same amount so the
// shifted title still fits.
constexpr double backTitleGap = 6;
// What the platform's back button says when the screen below has no title.
constexpr const char* defaultBackTitle = "返回";

// Used whenever the title attributes carry no font.
Font defaultTitleFont() { return Font::bold(17); }

// The back chevron, drawn in the tint as the platform's back indicator.
std::shared_ptr<Image> backIndicatorImage(Color tint) {
  const Size size{13, 21};
  // Drawn at the screen scale so the stroke stays sharp on dense screens.
  Canvas canvas(size, Device::screenScale());
  Path chevron;
  // The chevron's tip sits at the canvas's vertical middle, 10.5, and the round caps of the
  // 3-point stroke reach the top and bottom edges of the 21-point canvas.
  chevron.moveTo({11, 1.5}).lineTo({2, 10.5}).lineTo({11, 19.5});
  canvas.strokePath(chevron, tint, 3, LineCap::round);
  return canvas.snapshot();
}

// A title or image button in the bar's colours; its tap runs the item's action.
std::shared_ptr<Button> makeItemButton(const std::shared_ptr<BarButtonItem>& item, Color barTint) {
  auto button = std::make_shared<Button>(ButtonType::custom);
  // An item's own tint overrides the bar's tint for that button alone.
  Color color = item->tintColor().value_or(barTint);
  if (item->image()) {
    button->setImage(item->renderedImage(item->image(), color));
    // Each state gets its own rendered copy, with the colour's alpha scaled: 1 × 0.2 gives a
    // 0.2-alpha highlighted image.
    button->setImage(item->renderedImage(item->image(), color.withAlpha(color.alpha * highlightedAlpha)),
                     ControlState::highlighted);
    button->setImage(item->renderedImage(item->image(), color.withAlpha(color.alpha * disabledAlpha)),
                     ControlState::disabled);
  } else {
    // Title attributes set on the item win over the defaults; with no font given, a done-style
    // item gets bold 17 and any other style system 17.
    auto attributes = item->titleTextAttributes();
    bool done = item->style() == BarButtonItemStyle::done;
    button->setFont(attributes.font.value_or(done ? Font::bold(17) : Font::system(17)));
    Color titleColor = attributes.color.value_or(color);
    button->setTitle(item->title());
    button->setTitleColor(titleColor);
    button->setTitleColor(titleColor.withAlpha(titleColor.alpha * highlightedAlpha), ControlState::highlighted);
    button->setTitleColor(titleColor.withAlpha(titleColor.alpha * disabledAlpha), ControlState::disabled);
  }
  // The enabled state is read once here; later item changes reach the button through the
  // observers, which rebuild the whole content.
  button->setEnabled(item->isEnabled());
  // A weak reference, so the button's action does not keep the item alive.
  std::weak_ptr<BarButtonItem> weakItem = item;
  button->addTarget(
      [weakItem](Control&) {
        if (auto target = weakItem.lock()) target->sendAction();
      },
      ControlEvent::touchUpInside);
  // The width comes from the title or image, but the height is always the 44-point content band,
  // whatever the content measures.
  Size fits = button->sizeThatFits({});
  button->setFrame({0, 0, fits.width, NavigationBar::contentHeight});
  return button;
}

// A background image replaces the bar tint: a translucent bar shows what the image lets
// through, an opaque one backs it with the bar tint, else white, as the platform does.
Color colorUnderBackgroundImage(bool translucent, const std::optional<Color>& barTint) {
  // A translucent bar puts nothing behind the image, so its transparent parts show the screen
  // under the bar.
  if (translucent) return Color::clearColor();
  return barTint.value_or(Color::whiteColor());
}

// Each shown view sits in a plain container of its size, so walking the bar's subviews for its
// image views finds only the background's.
std::shared_ptr<View> wrap(const std::shared_ptr<View>& view) {
  Rect frame = view->frame();
  // Only the view's size carries over; its origin is dropped, and layout later positions the
  // container instead.
  auto container = std::make_shared<View>(Rect{0, 0, frame.width(), frame.height()});
  view->setFrame({0, 0, frame.width(), frame.height()});
  container->addSubview(view);
  return container;
}

std::shared_ptr<View> makeItemView(const std::shared_ptr<BarButtonItem>& item, Color barTint) {
  // A custom view is used as given, only wrapped; otherwise a button is generated from the item.
  if (item->customView()) return wrap(item->customView());
  return wrap(makeItemButton(item, barTint));
}

}  // namespace

// The bar spans the screen width at 64 points. The shadow is a child of the background, so it
// moves with it. The background is added before the content so it draws underneath.
NavigationBar::NavigationBar()
    : View(Rect{0, 0, Device::screenWidth(), height}),
      tintColor_(navigationTint),
      background_(std::make_shared<ImageView>()),
      shadow_(std::make_shared<ImageView>()),
      content_(std::make_shared<View>()) {
  background_->addSubview(shadow_);
  addSubview(background_);
  addSubview(content_);
  applyBackground();
}

// Unregisters from every item still alive, so none of them calls back into a destroyed bar.
NavigationBar::~NavigationBar() { stopObserving(); }

Color NavigationBar::defaultBarColor() const {
  // With no bar tint and a translucent bar, the result is the light grey at 0.85 alpha; an opaque
  // bar keeps the colour's own alpha.
  Color color = barTintColor_.value_or(navigationBarColor);
  return translucent_ ? color.withAlpha(color.alpha * translucentAlpha) : color;
}

void NavigationBar::applyBackground() {
  // A background image replaces the default colour, leaving only what `colorUnderBackgroundImage`
  // puts under it.
  background_->setBackgroundColor(backgroundImage_ ? colorUnderBackgroundImage(translucent_, barTintColor_)
                                                   : defaultBarColor());
  background_->setImage(backgroundImage_);
  shadow_->setImage(shadowImage_);
  // Without a shadow image the hairline is a plain dark fill; with one, the fill is cleared so
  // only the image shows.
  shadow_->setBackgroundColor(shadowImage_ ? Color::clearColor() : navigationShadowColor);
  // Layout reads the shadow image's height, so it must run again.
  setNeedsLayout();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTintColor_ = color;
  applyBackground();
}

void NavigationBar::setTintColor(Color color) {
  // An unchanged tint returns early, skipping a full rebuild of the content.
  if (color == tintColor_) return;
  tintColor_ = color;
  rebuildContent();
}

void NavigationBar::setTranslucent(bool translucent) {
  // The early return also keeps the container from being marked for layout needlessly.
  if (translucent == translucent_) return;
  translucent_ = translucent;
  applyBackground();
  // Whether the screen runs under the bar changes.
  if (auto container = superview()) container->setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(TitleTextAttributes attributes) {
  if (attributes == titleAttributes_) return;
  titleAttributes_ = std::move(attributes);
  rebuildContent();
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image) {
  backgroundImage_ = std::move(image);
  applyBackground();
}

void NavigationBar::setShadowImage(std::shared_ptr<Image> image) {
  shadowImage_ = std::move(image);
  applyBackground();
}

// MARK: items

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
  items_ = std::move(items);
  // Null entries are dropped, so `topItem` and `backItem` return null only when too few items
  // remain.
  std::erase(items_, nullptr);
  rebuildContent();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const { return items_.empty() ? nullptr : items_.back(); }

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  // The item just below the top; with fewer than two items there is none.
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::stopObserving() {
  // Items that have already gone are skipped. The lists are cleared afterwards so the next
  // subscription starts empty.
  for (const auto& weak : observedItems_) {
    if (auto item = weak.lock()) item->observers().remove(this);
  }
  for (const auto& weak : observedButtons_) {
    if (auto item = weak.lock()) item->observers().remove(this);
  }
  observedItems_.clear();
  observedButtons_.clear();
}

void NavigationBar::observeShownItems() {
  // Subscriptions are rebuilt from nothing each time, so items that are no longer shown stop
  // triggering rebuilds.
  stopObserving();
  std::weak_ptr<View> weakSelf = weak_from_this();
  // Holds the bar weakly, so a notification arriving after the bar is gone does nothing; the cast
  // is needed because `weak_from_this` yields a View.
  auto rebuild = [weakSelf] {
    if (auto self = weakSelf.lock()) static_cast<NavigationBar&>(*self).rebuildContent();
  };
  auto observeButton = [&](const std::shared_ptr<BarButtonItem>& button) {
    if (!button) return;
    button->observers().add(this, rebuild);
    observedButtons_.push_back(button);
  };
  // Only the top and back items are watched. With a single item, `backItem` is null and is
  // skipped.
  for (const auto& item : {topItem(), backItem()}) {
    if (!item) continue;
    item->observers().add(this, rebuild);
    observedItems_.push_back(item);
  }
  if (auto top = topItem()) {
    for (const auto& button : top->leftBarButtonItems()) observeButton(button);
    for (const auto& button : top->rightBarButtonItems()) observeButton(button);
  }
  // From the item below, only its back button item affects what is drawn: it supplies the back
  // title.
  if (auto back = backItem()) observeButton(back->backBarButtonItem());
}

void NavigationBar::rebuildContent() {
  // Rebuilding subscribes afresh, so the item set that triggered this rebuild is watched again.
  observeShownItems();
  while (!content_->subviews().empty()) content_->subviews().back()->removeFromSuperview();
  leftViews_.clear();
  rightViews_.clear();
  titleContainer_.reset();

  auto top = topItem();
  // With no items the bar stays empty apart from its background.
  if (!top) return;
  for (const auto& item : top->leftBarButtonItems()) {
    if (item) leftViews_.push_back(makeItemView(item, tintColor_));
  }
  auto back = backItem();
  // A back button appears only when the top item has no left items, an item lies below it, and the
  // top item does not hide it. For a stack [A, B] where B has no left items, the button is titled
  // after A.
  if (leftViews_.empty() && back && !top->hidesBackButton()) leftViews_.push_back(makeBackButton(*back));
  for (const auto& item : top->rightBarButtonItems()) {
    if (item) rightViews_.push_back(makeItemView(item, tintColor_));
  }
  titleContainer_ = makeTitleView(*top);
  // The title is added first, so the buttons lie above it where they overlap.
  content_->addSubview(titleContainer_);
  for (const auto& view : leftViews_) content_->addSubview(view);
  for (const auto& view : rightViews_) content_->addSubview(view);
  // Laid out at once, so the frames are right without waiting for the next layout pass.
  layoutSubviews();
}

std::shared_ptr<View> NavigationBar::makeBackButton(const NavigationItem& backItem) {
  // A back button item's title wins even when empty. An empty title then falls to the default, not
  // to the item's own title.
  std::string title = backItem.backBarButtonItem() ? backItem.backBarButtonItem()->title() : backItem.title();
  if (title.empty()) title = defaultBackTitle;
  auto button = std::make_shared<Button>(ButtonType::custom);
  button->setImage(backIndicatorImage(tintColor_));
  // The chevron is drawn twice: once in the tint and once faded for the highlighted state.
  button->setImage(backIndicatorImage(tintColor_.withAlpha(tintColor_.alpha * highlightedAlpha)),
                   ControlState::highlighted);
  button->setTitle(title);
  button->setFont(Font::system(17));
  button->setTitleColor(tintColor_);
  button->setTitleColor(tintColor_.withAlpha(tintColor_.alpha * highlightedAlpha), ControlState::highlighted);
  // Shifts the title right by the gap; the negative right inset keeps the title's width unchanged.
  button->setTitleEdgeInsets({0, backTitleGap, 0, -backTitleGap});
  std::weak_ptr<View> weakSelf = weak_from_this();
  button->addTarget(
      [weakSelf](Control&) {
        // Reached through a weak reference, so a tap after the bar is gone does nothing.
        auto self = std::static_pointer_cast<NavigationBar>(weakSelf.lock());
        if (self && self->backAction_) self->backAction_();
      },
      ControlEvent::touchUpInside);
  Size fits = button->sizeThatFits({});
  // The extra gap matches the title's inset, so the shifted title is not clipped.
  button->setFrame({0, 0, fits.width + backTitleGap, contentHeight});
  return wrap(button);
}

std::shared_ptr<View> NavigationBar::makeTitleView(const NavigationItem& item) {
  // A custom title view is wrapped. A plain title is returned as a bare Label, which is why
  // `titleNaturalWidth` tells the two apart.
  if (item.titleView()) return wrap(item.titleView());
  auto label = std::make_shared<Label>();
  label->setText(item.title());
  label->setFont(titleAttributes_.font.value_or(defaultTitleFont()));
  label->setTextColor(titleAttributes_.color.value_or(Color::blackColor()));
  label->setTextAlignment(TextAlignment::center);
  label->setLineBreakMode(LineBreakMode::truncateTail);
  // Measured against the whole bar width here; layout narrows it later to the room between the
  // buttons.
  Size fits = label->sizeThatFits({bounds().width(), contentHeight});
  label->setFrame({0, 0, fits.width, contentHeight});
  return label;
}

// MARK: layout

double NavigationBar::titleNaturalWidth() const {
  if (auto label = std::dynamic_pointer_cast<Label>(titleContainer_)) {
    // The label is measured again at each layout, because its frame width may already have been
    // narrowed.
    return label->sizeThatFits({bounds().width(), contentHeight}).width;
  }
  const auto& wrapped = titleContainer_->subviews();
  // The wrapped view keeps its natural width even after layout shrinks its container, so the width
  // is read from the wrapped view first.
  return wrapped.empty() ? titleContainer_->frame().width() : wrapped.front()->frame().width();
}

void NavigationBar::layoutSubviews() {
  const double width = bounds().width();
  background_->setFrame(bounds());
  // With no shadow image, the hairline is one device pixel: 0.5 point on a scale-2 screen.
  double shadowHeight = shadowImage_ ? shadowImage_->size().height : 1 / Device::screenScale();
  // Placed at y equal to the bar's height, just below the bar and outside its bounds.
  shadow_->setFrame({0, bounds().height(), width, shadowHeight});
  content_->setFrame(bounds());

  auto placeCentred = [&](View& view, double x) {
    Rect frame = view.frame();
    // Centres the view vertically in the 44-point band below the 20-point status area: a
    // 30-point-high view gets y = 20 + 7 = 27.
    view.setFrame({x, statusBarHeight + (contentHeight - frame.height()) / 2, frame.width(), frame.height()});
  };
  double left = edgeMargin;
  // Left views run in order from 16 points, each followed by 8 points of spacing, so after the
  // loop `left` is where the title room starts.
  for (const auto& view : leftViews_) {
    placeCentred(*view, left);
    left += view->frame().width() + itemSpacing;
  }
  double right = width - edgeMargin;
  // Right views are laid from the trailing edge inward, so the first item ends up outermost.
  for (const auto& view : rightViews_) {
    right -= view->frame().width();
    placeCentred(*view, right);
    right -= itemSpacing;
  }
  if (!titleContainer_) return;
  // Centred on the bar when it fits between the buttons, else centred in the room left.
  double room = std::max(0.0, right - left);
  // The title is truncated to the room available, never below zero.
  double titleWidth = std::min(titleNaturalWidth(), room);
  // Centring is clamped into the room. With width 320, left 100, right 260 and a natural width of
  // 150, the centred x of 85 is pushed to 100. A 100-point title centres at 110, which already
  // lies inside [100, 160].
  double x = std::clamp((width - titleWidth) / 2, left, std::max(left, right - titleWidth));
  Rect frame = titleContainer_->frame();
  // The width is set first so that `placeCentred` centres using the final frame.
  titleContainer_->setFrame({x, frame.y(), titleWidth, frame.height()});
  placeCentred(*titleContainer_, x);
}

}  // namespace kit

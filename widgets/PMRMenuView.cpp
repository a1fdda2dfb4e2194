#include "widgets/PMRMenuView.h"

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Animation.h"
#include "widgets/PMRMenuBackground.h"
#include "widgets/PMRMenuContent.h"
#include "widgets/PMRMenuOverlay.h"

PMRMenuView::PMRMenuView(PMRMenuStyle style) : style_(std::move(style)) {
  setBackgroundColor(kit::Color::clearColor());
  setAlpha(0);
  if (style_.hasShadow) {
    setShadowOpacity(0.5);
    setShadowColor(style_.tintColor);
    setShadowOffset({2, 2});
    setShadowRadius(2);
  }
}

void PMRMenuView::showMenuInView(const std::shared_ptr<kit::View>& host, kit::Rect rect,
                                 std::vector<std::shared_ptr<PMRMenuItem>> items, SelectedItem selected) {
  menuItems_ = std::move(items);
  selectedItem_ = std::move(selected);
  contentView_ = PMRMenuContent::make(menuItems_, style_.titleFont, [weak = kit::weakSelf(this)](kit::Button& row) {
    if (auto menu = weak.lock()) menu->performAction(row);
  });
  const kit::Size contentSize = contentView_ ? contentView_->frame().size : kit::Size{};
  placement_ = PMRMenuPlacement::place(host->bounds().size, contentSize, rect);
  if (contentView_) {
    contentView_->setFrame({placement_.contentOrigin, contentSize});
    addSubview(contentView_);
  }

  auto overlay = std::make_shared<PMRMenuOverlay>(host->bounds());
  host->addSubview(overlay);
  overlay->addSubview(kit::sharedSelf(this));

  if (contentView_) contentView_->setHidden(true);
  setFrame(tipRect());
  const kit::Rect placed = placement_.frame;
  kit::animate(
      animationSeconds,
      [this, placed] {
        setFrame(placed);
        setAlpha(1);
      },
      [weak = kit::weakSelf(this)](bool) {
        if (auto menu = weak.lock(); menu && menu->contentView_) menu->contentView_->setHidden(false);
      });
}

kit::Rect PMRMenuView::tipRect() const {
  const kit::Point tip = placement_.arrowPoint(placement_.frame);
  return {tip.x, tip.y, 1, 1};
}

void PMRMenuView::dismissMenu(bool animated) {
  if (!superview()) return;
  if (!animated) {
    removeWithOverlay();
    return;
  }
  if (contentView_) contentView_->setHidden(true);
  const kit::Rect tip = tipRect();
  kit::animate(
      animationSeconds,
      [this, tip] {
        setFrame(tip);
        setAlpha(0);
      },
      [weak = kit::weakSelf(this)](bool) {
        if (auto menu = weak.lock()) menu->removeWithOverlay();
      });
}

void PMRMenuView::removeWithOverlay() {
  const auto parent = superview();
  if (std::dynamic_pointer_cast<PMRMenuOverlay>(parent)) parent->removeFromSuperview();
  removeFromSuperview();
}

void PMRMenuView::performAction(kit::Button& row) {
  dismissMenu(true);
  const auto index = static_cast<std::size_t>(row.tag());
  if (index >= menuItems_.size()) return;
  const auto item = menuItems_[index];
  item->performAction();
  // An unset block is no choice to report.
  if (selectedItem_) selectedItem_(static_cast<long>(index), *item);
}

void PMRMenuView::draw(kit::Canvas& canvas) {
  PMRMenuBackground::draw(canvas, bounds(), placement_.arrowDirection, placement_.arrowPosition, style_);
}

#include "kit/ui/RefreshControl.h"

#include "kit/foundation/RunLoop.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Label.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

constexpr double spinnerGap = 8;

std::size_t indexOf(RefreshState state) { return static_cast<std::size_t>(state); }

}  // namespace

RefreshControl::RefreshControl(std::array<std::string, 4> titles)
    : View(Rect{0, 0, 0, height}),
      titles_(std::move(titles)),
      titleLabel_(std::make_shared<Label>()),
      spinner_(std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::gray)) {
  titleLabel_->setFont(Font::system(13));
  titleLabel_->setTextColor(Color::rgb(90, 90, 90));
  titleLabel_->setTextAlignment(TextAlignment::center);
  titleLabel_->setText(titles_[indexOf(RefreshState::idle)]);
  addSubview(titleLabel_);
  addSubview(spinner_);
}

RefreshControl::~RefreshControl() = default;

void RefreshControl::setTitle(std::string title, RefreshState state) {
  titles_[indexOf(state)] = std::move(title);
  if (state == state_) titleLabel_->setText(titles_[indexOf(state)]);
  setNeedsLayout();
}

const std::string& RefreshControl::titleLabelText() const { return titleLabel_->text(); }

void RefreshControl::setState(RefreshState state) {
  if (state == state_) return;
  state_ = state;
  titleLabel_->setText(titles_[indexOf(state)]);
  if (state == RefreshState::refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  setNeedsLayout();
}

bool RefreshControl::scrollViewIsRefreshing() const {
  if (isRefreshing()) return true;
  auto scroll = scrollView();
  if (!scroll) return false;
  for (const auto& subview : scroll->subviews()) {
    auto* other = dynamic_cast<const RefreshControl*>(subview.get());
    if (other && other->isRefreshing()) return true;
  }
  return false;
}

void RefreshControl::beginRefreshing() {
  auto scroll = scrollView();
  if (!scroll || scrollViewIsRefreshing() || state_ == RefreshState::noMoreData) return;
  setState(RefreshState::refreshing);
  didBeginRefreshing(*scroll);
  // After the gesture or the caller's own work: the callback may end the refresh at once.
  std::weak_ptr<View> weak = weak_from_this();
  RunLoop::main().post([weak] {
    if (auto self = std::static_pointer_cast<RefreshControl>(weak.lock())) self->runCallback();
  });
}

void RefreshControl::runCallback() {
  if (isRefreshing() && callback_) callback_();
}

void RefreshControl::endRefreshing() {
  if (!isRefreshing()) return;
  setState(RefreshState::idle);
  if (auto scroll = scrollView()) didEndRefreshing(*scroll);
}

void RefreshControl::willMoveToSuperview(View* newSuperview) {
  auto scroll = scrollView();
  if (!scroll || newSuperview == scroll.get()) return;
  scroll->removeScrollObserver(this);
  scroll->removeFrameObserver(this);
  scroll->panGestureRecognizer()->removeTarget(this);
  if (isRefreshing()) {
    setState(RefreshState::idle);
    didEndRefreshing(*scroll);
  }
  detached(*scroll);
  scrollView_.reset();
}

void RefreshControl::didMoveToSuperview() {
  auto scroll = std::dynamic_pointer_cast<ScrollView>(superview());
  if (!scroll || scroll == scrollView()) return;
  scrollView_ = scroll;
  // The callbacks go with the scroll view or are removed when this strip leaves it.
  scroll->addContentOffsetObserver(this, [this](ScrollView& s) { offsetChanged(s); });
  scroll->addContentSizeObserver(this, [this](ScrollView& s) { contentSizeChanged(s); });
  scroll->addFrameObserver(this, [this](View&) { setNeedsLayout(); });
  ScrollView* raw = scroll.get();
  scroll->panGestureRecognizer()->addTarget(
      [this, raw](GestureRecognizer& pan) {
        if (pan.state() == GestureRecognizerState::ended) dragEnded(*raw);
      },
      this);
  attached(*scroll);
}

void RefreshControl::layoutSubviews() {
  auto scroll = scrollView();
  if (scroll && bounds().width() != scroll->bounds().width()) {
    Rect f = frame();
    setFrame({0, f.y(), scroll->bounds().width(), f.height()});
  }
  const Rect& b = bounds();
  Size text = titleLabel_->sizeThatFits({b.width(), b.height()});
  titleLabel_->setFrame({0, 0, b.width(), b.height()});
  Size spin = spinner_->bounds().size;
  spinner_->setFrame({(b.width() - text.width) / 2 - spinnerGap - spin.width, (b.height() - spin.height) / 2,
                      spin.width, spin.height});
}

}  // namespace kit

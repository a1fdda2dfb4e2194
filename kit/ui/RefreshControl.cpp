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
  if (!scrollView_) return false;
  for (const auto& subview : scrollView_->subviews()) {
    auto* other = dynamic_cast<const RefreshControl*>(subview.get());
    if (other && other->isRefreshing()) return true;
  }
  return false;
}

void RefreshControl::beginRefreshing() {
  if (!scrollView_ || scrollViewIsRefreshing() || state_ == RefreshState::noMoreData) return;
  setState(RefreshState::refreshing);
  didBeginRefreshing(*scrollView_);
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
  if (scrollView_) didEndRefreshing(*scrollView_);
}

void RefreshControl::willMoveToSuperview(View* newSuperview) {
  if (!scrollView_ || newSuperview == scrollView_) return;
  scrollView_->removeScrollObserver(this);
  scrollView_->removeFrameObserver(this);
  scrollView_->panGestureRecognizer()->removeTarget(this);
  if (isRefreshing()) {
    setState(RefreshState::idle);
    didEndRefreshing(*scrollView_);
  }
  detached(*scrollView_);
  scrollView_ = nullptr;
}

void RefreshControl::didMoveToSuperview() {
  auto* scrollView = dynamic_cast<ScrollView*>(superview().get());
  if (!scrollView || scrollView == scrollView_) return;
  scrollView_ = scrollView;
  scrollView->addContentOffsetObserver(this, [this](ScrollView& s) { offsetChanged(s); });
  scrollView->addContentSizeObserver(this, [this](ScrollView& s) { contentSizeChanged(s); });
  scrollView->addFrameObserver(this, [this](View&) { setNeedsLayout(); });
  scrollView->panGestureRecognizer()->addTarget(
      [this](GestureRecognizer& pan) {
        if (pan.state() == GestureRecognizerState::ended && scrollView_) dragEnded(*scrollView_);
      },
      this);
  attached(*scrollView);
}

void RefreshControl::layoutSubviews() {
  if (scrollView_ && bounds().width() != scrollView_->bounds().width()) {
    Rect f = frame();
    setFrame({0, f.y(), scrollView_->bounds().width(), f.height()});
  }
  const Rect& b = bounds();
  Size text = titleLabel_->sizeThatFits({b.width(), b.height()});
  titleLabel_->setFrame({0, 0, b.width(), b.height()});
  Size spin = spinner_->bounds().size;
  spinner_->setFrame({(b.width() - text.width) / 2 - spinnerGap - spin.width, (b.height() - spin.height) / 2,
                      spin.width, spin.height});
}

}  // namespace kit

#include "kit/ui/RefreshHeader.h"

#include "kit/foundation/RunLoop.h"
#include "kit/ui/ScrollView.h"

namespace kit {

RefreshHeader::RefreshHeader(Callback callback) : RefreshControl({"下拉刷新", "松开立即刷新", "正在刷新…", ""}) {
  setRefreshingCallback(std::move(callback));
}

std::shared_ptr<RefreshHeader> RefreshHeader::install(ScrollView& scrollView, Callback callback) {
  return installIn<RefreshHeader>(scrollView, std::move(callback));
}

std::shared_ptr<RefreshHeader> RefreshHeader::of(const ScrollView& scrollView) { return in<RefreshHeader>(scrollView); }

void RefreshHeader::attached(ScrollView& scrollView) { setFrame({0, -height, scrollView.bounds().width(), height}); }

void RefreshHeader::offsetChanged(ScrollView& scrollView) {
  if (isRefreshing()) return;
  if (!scrollView.isDragging()) {
    // A drag that was cancelled rather than released refreshes nothing.
    setState(RefreshState::idle);
    return;
  }
  double pulled = -(scrollView.contentOffset().y + scrollView.contentInset().top);
  bool past = pulled >= height && !scrollViewIsRefreshing();
  setState(past ? RefreshState::pulling : RefreshState::idle);
}

void RefreshHeader::dragEnded(ScrollView&) {
  if (state() == RefreshState::pulling) beginRefreshing();
}

void RefreshHeader::didBeginRefreshing(ScrollView& scrollView) {
  EdgeInsets inset = scrollView.contentInset();
  inset.top += height;
  scrollView.setContentInset(inset);
  scrollView.setContentOffset({scrollView.contentOffset().x, -inset.top}, true);
  revealedAt_ = RunLoop::main().now();
}

void RefreshHeader::didEndRefreshing(ScrollView& scrollView) {
  EdgeInsets inset = scrollView.contentInset();
  inset.top -= height;
  scrollView.setContentInset(inset);
  // Also while the glide that shows the header still runs: the content ends at the top.
  bool revealing = RunLoop::main().now() - revealedAt_ < ScrollView::settleDuration;
  if ((scrollView.contentOffset().y < -inset.top || revealing) && !scrollView.isDragging()) {
    scrollView.setContentOffset({scrollView.contentOffset().x, -inset.top}, true);
  }
}

}  // namespace kit

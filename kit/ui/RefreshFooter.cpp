#include "kit/ui/RefreshFooter.h"

#include "kit/ui/ScrollView.h"

namespace kit {

RefreshFooter::RefreshFooter(Callback callback) : RefreshControl({"上拉加载更多", "", "正在加载…", "没有更多数据了"}) {
  setRefreshingCallback(std::move(callback));
}

std::shared_ptr<RefreshFooter> RefreshFooter::install(ScrollView& scrollView, Callback callback) {
  return installIn<RefreshFooter>(scrollView, std::move(callback));
}

std::shared_ptr<RefreshFooter> RefreshFooter::of(const ScrollView& scrollView) { return in<RefreshFooter>(scrollView); }

void RefreshFooter::endRefreshingWithNoMoreData() {
  endRefreshing();
  setState(RefreshState::noMoreData);
}

void RefreshFooter::resetNoMoreData() {
  if (state() == RefreshState::noMoreData) setState(RefreshState::idle);
}

void RefreshFooter::setHidesWhenContentFits(bool hides) {
  hidesWhenContentFits_ = hides;
  if (auto scroll = scrollView()) update(*scroll);
}

bool RefreshFooter::contentFits(const ScrollView& scrollView) const {
  return scrollView.contentSize().height + scrollView.contentInset().top <= scrollView.bounds().height();
}

void RefreshFooter::attached(ScrollView& scrollView) { update(scrollView); }

void RefreshFooter::detached(ScrollView& scrollView) { setInsetAdded(scrollView, false); }

void RefreshFooter::contentSizeChanged(ScrollView& scrollView) { update(scrollView); }

void RefreshFooter::update(ScrollView& scrollView) {
  setFrame({0, scrollView.contentSize().height, scrollView.bounds().width(), height});
  bool hidden = hidesWhenContentFits_ && contentFits(scrollView);
  setHidden(hidden);
  setInsetAdded(scrollView, !hidden);
}

void RefreshFooter::setInsetAdded(ScrollView& scrollView, bool added) {
  if (added == insetAdded_) return;
  insetAdded_ = added;
  EdgeInsets inset = scrollView.contentInset();
  inset.bottom += added ? height : -height;
  scrollView.setContentInset(inset);
}

void RefreshFooter::offsetChanged(ScrollView& scrollView) {
  // Only a scroll by the user loads: a reload that leaves the offset at the end starts nothing.
  if (state() != RefreshState::idle || isHidden() || contentFits(scrollView)) return;
  if (!scrollView.isDragging() && !scrollView.isDecelerating()) return;
  double shownBottom = scrollView.contentOffset().y + scrollView.bounds().height();
  if (shownBottom >= scrollView.contentSize().height + scrollView.contentInset().bottom) beginRefreshing();
}

void RefreshFooter::dragEnded(ScrollView& scrollView) {
  if (state() != RefreshState::idle || isHidden() || !contentFits(scrollView)) return;
  if (scrollView.contentOffset().y > -scrollView.contentInset().top) beginRefreshing();
}

}  // namespace kit

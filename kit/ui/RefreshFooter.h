#pragma once

#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Load-more below a scroll view's content: it loads by itself when a scroll brings it wholly into
// view (or, over content shorter than the view, when a drag upwards is released). The bottom inset
// grows by its height while it is shown. After endRefreshingWithNoMoreData it only says so, until
// resetNoMoreData.
class RefreshFooter : public RefreshControl {
 public:
  explicit RefreshFooter(Callback callback = {});

  // Puts a new footer on the scroll view, replacing any earlier one.
  static std::shared_ptr<RefreshFooter> install(ScrollView& scrollView, Callback callback);
  static std::shared_ptr<RefreshFooter> of(const ScrollView& scrollView);

  void endRefreshingWithNoMoreData();
  void resetNoMoreData();

  // Hidden (taking no space and loading nothing) while the content is shorter than the view.
  bool hidesWhenContentFits() const { return hidesWhenContentFits_; }
  void setHidesWhenContentFits(bool hides);

 protected:
  void attached(ScrollView& scrollView) override;
  void detached(ScrollView& scrollView) override;
  void offsetChanged(ScrollView& scrollView) override;
  void contentSizeChanged(ScrollView& scrollView) override;
  void dragEnded(ScrollView& scrollView) override;
  void didBeginRefreshing(ScrollView&) override {}
  void didEndRefreshing(ScrollView&) override {}

 private:
  bool contentFits(const ScrollView& scrollView) const;
  // Places the footer under the content and shows or hides it, keeping the inset in step.
  void update(ScrollView& scrollView);
  void setInsetAdded(ScrollView& scrollView, bool added);

  bool hidesWhenContentFits_ = false;
  bool insetAdded_ = false;
};

}  // namespace kit

#pragma once

#include <memory>

#include "kit/ui/RefreshControl.h"

namespace kit {

// Pull-to-refresh above a scroll view's content: pulled past its own height it says so, and
// released there it refreshes, staying in view (the top inset grows by its height) until
// endRefreshing gives the space back.
class RefreshHeader : public RefreshControl {
 public:
  explicit RefreshHeader(Callback callback = {});

  // Puts a new header on the scroll view, replacing any earlier one.
  static std::shared_ptr<RefreshHeader> install(ScrollView& scrollView, Callback callback);
  static std::shared_ptr<RefreshHeader> of(const ScrollView& scrollView);

 protected:
  void attached(ScrollView& scrollView) override;
  void detached(ScrollView&) override {}
  void offsetChanged(ScrollView& scrollView) override;
  void dragEnded(ScrollView& scrollView) override;
  void didBeginRefreshing(ScrollView& scrollView) override;
  void didEndRefreshing(ScrollView& scrollView) override;

 private:
  double revealedAt_ = -1;  // run-loop time of the glide that shows the header
};

}  // namespace kit

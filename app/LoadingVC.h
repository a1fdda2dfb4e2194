#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/ui/ScrollView.h"

namespace kit {
class PageControl;
}

// The first-run guide: paged pictures whose last page has a tap area that ends the guide for good
// (user default "LoadingV4") and shows the login screen. Until then it is the first screen of
// every start.
class LoadingVC : public BaseViewController, public kit::ScrollViewDelegate {
 public:
  static constexpr const char* firstRunMark = "LoadingV4";

  void viewDidLoad() override;
  void showInitView();
  void clickGotoView();

  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

  std::shared_ptr<kit::ScrollView> mScrollView;
  std::shared_ptr<kit::PageControl> pageContr;
};

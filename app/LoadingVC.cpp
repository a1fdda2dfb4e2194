#include "app/LoadingVC.h"

#include <iterator>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Color.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PageControl.h"

namespace {

struct GuidePage {
  const char* image;
  kit::Color background;
};

constexpr GuidePage kPages[] = {
    {"pmrload_v4_3", kit::Color::rgb(0, 40, 150)},
};

// The tap area on the last page: a band 100 points high, 150 points above the bottom edge.
constexpr double kTapAreaTop = 150;
constexpr double kTapAreaHeight = 100;
constexpr double kPageControlTop = 50;
constexpr double kPageControlHeight = 26;

}  // namespace

void LoadingVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showInitView();
}

void LoadingVC::showInitView() {
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();
  const int pageCount = static_cast<int>(std::size(kPages));
  const auto self = kit::sharedSelf(this);

  mScrollView = std::make_shared<kit::ScrollView>(view()->bounds());
  mScrollView->setPagingEnabled(true);
  mScrollView->setBounces(false);
  mScrollView->setShowsHorizontalScrollIndicator(false);
  mScrollView->setDelegate(self);
  view()->addSubview(mScrollView);

  for (int i = 0; i < pageCount; ++i) {
    const auto page = FuncPublic::createImageView(mScrollView, kPages[i].image, kit::Rect(i * width, 0, width, height));
    page->setBackgroundColor(kPages[i].background);
    if (i == pageCount - 1) {
      FuncPublic::createButton(mScrollView, "", "", FuncPublic::ButtonKind::backgroundImage,
                               kit::Rect(i * width, height - kTapAreaTop, width, kTapAreaHeight), self,
                               &LoadingVC::clickGotoView, 0, std::nullopt, 0);
    }
  }
  mScrollView->setContentSize(kit::Size(pageCount * width, 0));

  pageContr = std::make_shared<kit::PageControl>(kit::Rect(0, height - kPageControlTop, width, kPageControlHeight));
  pageContr->setNumberOfPages(pageCount);
  view()->addSubview(pageContr);
}

void LoadingVC::clickGotoView() {
  FuncPublic::SaveDefaultInfo("1", firstRunMark);
  if (const auto route = AppContext::current().loginRoute) route->showLoginScreen();
}

void LoadingVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
  pageContr->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / kit::Device::screenWidth()));
}

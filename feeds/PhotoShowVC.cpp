#include "feeds/PhotoShowVC.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"

namespace {

std::shared_ptr<kit::Button> stripButton(const std::shared_ptr<kit::View>& strip, kit::Rect frame,
                                         const std::string& image) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setImage(kit::Image::named(image));
  strip->addSubview(button);
  return button;
}

}  // namespace

PhotoShowVC::PhotoShowVC() = default;

void PhotoShowVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setupView();
  showPicList();
}

void PhotoShowVC::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void PhotoShowVC::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  kit::NotificationCenter::defaultCenter().post(ShowTuImageNotification, kit::sharedSelf(this));
}

void PhotoShowVC::setupView() {
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();
  view()->setBackgroundColor(kit::Color::blackColor());

  titView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 64});
  titView_->setBackgroundColor(kit::Color::clearColor());
  auto shade = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, 64});
  shade->setImage(kit::Image::named("alpha"));
  titView_->addSubview(shade);
  stripButton(titView_, {0, 20, 44, 44}, "pmr_back.png")
      ->addTarget(kit::bindWeak(this, &PhotoShowVC::funBack), kit::ControlEvent::touchUpInside, this);
  titlab_ = std::make_shared<kit::Label>(kit::Rect{0, 20, width, 44});
  titlab_->setTextColor(kit::Color::rgb(255, 255, 255));
  titlab_->setTextAlignment(kit::TextAlignment::center);
  titView_->addSubview(titlab_);
  stripButton(titView_, {width - 44, 20, 44, 44}, "white_delete")
      ->addTarget(kit::bindWeak(this, &PhotoShowVC::deleteImage), kit::ControlEvent::touchUpInside, this);

  mScrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, height});
  mScrollView_->setBackgroundColor(kit::Color::blackColor());
  mScrollView_->setPagingEnabled(true);
  mScrollView_->setBounces(false);
  mScrollView_->setShowsHorizontalScrollIndicator(false);
  mScrollView_->setShowsVerticalScrollIndicator(false);
  mScrollView_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedSelf(this)));
  view()->addSubview(mScrollView_);
  view()->addSubview(titView_);
}

void PhotoShowVC::showPicList() {
  const double width = kit::Device::screenWidth();
  const double height = kit::Device::screenHeight();
  for (const auto& subview : std::vector(mScrollView_->subviews())) subview->removeFromSuperview();
  for (std::size_t i = 0; i < picArray_.size(); ++i) {
    auto page = std::make_shared<kit::ScrollView>(kit::Rect{static_cast<double>(i) * width, 0, width, height});
    page->setTag(pageTagBase + static_cast<int>(i));
    page->setBounces(false);
    page->setShowsHorizontalScrollIndicator(false);
    page->setShowsVerticalScrollIndicator(false);
    const auto& photo = picArray_[i];
    const kit::Size size = photo ? photo->size() : kit::Size{};
    const double shown = size.width > 0 ? width * size.height / size.width : 0;
    auto image = std::make_shared<kit::ImageView>(kit::Rect{0, (height - shown) / 2, width, shown});
    image->setImage(photo);
    image->setTag(imageTagBase + static_cast<int>(i));
    page->addSubview(image);
    mScrollView_->addSubview(page);
  }
  showTitle();
  mScrollView_->setContentSize({width * static_cast<double>(picArray_.size()), 0});
  mScrollView_->setContentOffset({width * static_cast<double>(ids_), 0});
}

void PhotoShowVC::showTitle() { titlab_->setText(std::to_string(ids_ + 1) + "/" + std::to_string(picArray_.size())); }

void PhotoShowVC::funBack() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void PhotoShowVC::deleteImage() {
  auto sheet = std::make_shared<kit::ActionSheet>(deleteQuestion, nullptr, "取消", "删除");
  sheet->setClickedButtonHandler([weak = kit::weakSelf(this)](kit::ActionSheet& shown, int index) {
    const auto pager = weak.lock();
    if (pager && index == shown.destructiveButtonIndex()) pager->deleteShownPhoto();
  });
  sheet->showInView(*view());
}

void PhotoShowVC::deleteShownPhoto() {
  if (ids_ >= picArray_.size()) return;
  picArray_.erase(picArray_.begin() + static_cast<std::ptrdiff_t>(ids_));
  if (picArray_.empty()) {
    funBack();
    return;
  }
  if (ids_ > 0) --ids_;
  showPicList();
}

void PhotoShowVC::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
  if (&scrollView != mScrollView_.get()) return;
  const double width = kit::Device::screenWidth();
  const double page = std::floor((scrollView.contentOffset().x + width) / width) - 1;
  const auto shown = static_cast<std::size_t>(std::max(0.0, page));
  if (shown == ids_) return;
  ids_ = shown;
  showTitle();
}

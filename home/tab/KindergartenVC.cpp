/*
 * Shows the kindergarten's introduction page in a web view and lets the user share it. When the
 * view loads, it builds a full-screen web view, puts a share button on the right of the navigation
 * bar, and asks the server for the page of the school kept in the default info. The reply is kept
 * in mdic_ and its address is loaded into the web view. clickShare reads mdic_, so the share
 * button does nothing until a reply has arrived.
 */
#include "home/tab/KindergartenVC.h"

#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/UrlText.h"
#include "core/records/ShareInfo.h"
#include "home/HomeApi.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/WebView.h"

KindergartenVC::KindergartenVC() { setTitle("幼儿园简介"); }

void KindergartenVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("幼儿园简介");
  mWebView_ =
      std::make_shared<kit::WebView>(kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64});
  view()->addSubview(mWebView_);
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withImage(kit::Image::named("share_white"), kit::BarButtonItemStyle::plain,
                                    kit::sharedSelf(this), &KindergartenVC::clickShare));
  getDatalist();
}

void KindergartenVC::getDatalist() {
  const std::string id = HomeApi::schoolCard(FuncPublic::GetDefaultInfo("mSchoolInfo")).id;
  auto weak = kit::weakSelf(this);
  // The callback holds only a weak reference, so a reply that arrives after the screen is released
  // is dropped.
  PmrRequest::postUrl(HomeApi::kindergarten(id), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto page = weak.lock();
    if (!page || !PmrRequest::isOK(result, nullptr)) return;
    page->mdic_ = HomeApi::kindergartenPage(result->body);
    const std::string& address = page->mdic_->url;
    // An address that does not parse leaves the page blank.
    if (!UrlText::isFullUrl(address) || !UrlText::isValid(address)) return;
    kit::UrlRequest request;
    request.url = address;
    page->mWebView_->loadRequest(std::move(request));
  });
}

void KindergartenVC::clickShare() {
  if (!mdic_) return;
  ShareInfo::share({{"title", mdic_->name}, {"share_url", mdic_->url}, {"logo", mdic_->logo}}, view());
}

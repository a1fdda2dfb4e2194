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
  const kit::Value school = FuncPublic::GetDefaultInfo("mSchoolInfo");
  const std::string id = FuncPublic::objTostr(school.is_object() ? school.value("id", kit::Value()) : kit::Value());
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(HomeApi::kindergarten(id), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto page = weak.lock();
    if (!page || !PmrRequest::isOK(result, nullptr)) return;
    const kit::Value& reply = result->body;
    page->mdic_ = FuncPublic::objToDic(reply.value("data", kit::Value()));
    const std::string address = FuncPublic::objTostr(page->mdic_.value("url", kit::Value()));
    // An address that does not parse leaves the page blank.
    if (!UrlText::isFullUrl(address) || !UrlText::isValid(address)) return;
    kit::UrlRequest request;
    request.url = address;
    page->mWebView_->loadRequest(std::move(request));
  });
}

void KindergartenVC::clickShare() {
  if (mdic_.is_null()) return;
  const auto text = [&](const char* key) { return FuncPublic::objTostr(mdic_.value(key, kit::Value())); };
  ShareInfo::share({{"title", text("name")}, {"share_url", text("url")}, {"logo", text("logo")}}, view());
}

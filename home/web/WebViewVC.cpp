/*
 * Runs the web viewer in one of four modes, picked before its view loads: an address to load, a
 * cached notice, a system message, or a page whose address the server returns. Composed pages are
 * built by WebPageHtml and loaded against the service's base address. The screen is the web view's
 * delegate. It shows a progress indicator while a page loads, takes the page's title when it has
 * none, and puts a failure label in the web view when loading fails.
 */
#include "home/web/WebViewVC.h"

#include "core/api/PmrRequest.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/UrlText.h"
#include "core/text/NumberText.h"
#include "home/HomeApi.h"
#include "home/notices/NoticeModel.h"
#include "home/web/WebPageHtml.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/ProgressHUD.h"

namespace {

// What the page's own image sizing did: images fit the screen less the body's margins.
constexpr double kPageMargins = 20;

// Links in composed pages ("notice/2", "/Html5/...") are the school service's own pages.
std::string composedPageBaseUrl() { return Settings::shared().apiBaseUrl() + "/"; }

}  // namespace

WebViewVC::WebViewVC() = default;

void WebViewVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  showWebdata();
}

void WebViewVC::showGrawView() {
  mWebView_ =
      std::make_shared<kit::WebView>(kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64});
  // The web view gets only a weak pointer, so it does not keep the screen alive.
  mWebView_->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedSelf(this)));
  mWebView_->setMaxImageWidth(kit::Device::screenWidth() - kPageMargins);
  view()->addSubview(mWebView_);
}

void WebViewVC::showWebdata() {
  switch (flag_) {
    case webAddress:
      if (obj_.is_string()) loadAddress(obj_.get<std::string>());
      break;
    case notice:
      if (!notice_) break;
      showNoticeView();
      // The server is told only when is_read reads as 0, so reopening a notice already marked read
      // sends no request.
      if (NumberText::integerValue(notice_->is_read()) == 0) setNoticeRead(notice_->id());
      NoticeModel::isRead(*notice_);
      break;
    case systemMessage: showHtmlString(WebPageHtml::messagePage(HomeApi::webMessage(obj_))); break;
    case childrenPage: getErgeData(); break;
    default: break;  // an unknown mode shows a blank page
  }
}

void WebViewVC::showNoticeView() { showHtmlString(WebPageHtml::noticePage(*notice_)); }

// Every composed page passes through here, so each one gets the body style and absolute image
// sources.
void WebViewVC::showHtmlString(std::string html) {
  mWebView_->loadHTMLString(WebPageHtml::wrapped(std::move(html), Settings::shared().imageBaseUrl()),
                            composedPageBaseUrl());
}

void WebViewVC::setNoticeRead(std::int64_t noticeId) {
  // The reply is ignored: if marking fails, the notice stays unread on the server and nothing is
  // shown.
  PmrRequest::postUrl(HomeApi::noticeRead(noticeId), kit::sharedSelf(this), [](const TrellHTTPResult&) {});
}

void WebViewVC::getErgeData() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(HomeApi::externalLinks(), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    if (!screen || !PmrRequest::isOK(result, screen->mWebView_)) return;
    screen->loadAddress(HomeApi::externalLink(result->body));
  });
}

void WebViewVC::loadAddress(const std::string& address) {
  // An address that does not parse leaves the page blank.
  if (!UrlText::isFullUrl(address) || !UrlText::isValid(address)) return;
  kit::UrlRequest request;
  request.url = address;
  mWebView_->loadRequest(std::move(request));
}

void WebViewVC::webViewDidStartLoad(kit::WebView&) {
  kit::ProgressHUD::show();
  // A new load removes any failure label left by an earlier failed load, so the label and the next
  // page never overlap.
  if (const auto message = mWebView_->viewWithTag(PmrRequest::messageLabelTag)) message->removeFromSuperview();
}

void WebViewVC::webViewDidFinishLoad(kit::WebView& webView) {
  kit::ProgressHUD::dismiss();
  // A title set by the opener wins; only an empty title is replaced by the loaded document's
  // title.
  if (FuncPublic::isEmpty(title())) setTitle(webView.title());
}

// A page that cannot load says so where it would have shown, in the view's failure label.
void WebViewVC::webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error&) {
  kit::ProgressHUD::dismiss();
  // Several failures in a row still add only one label.
  if (webView.viewWithTag(PmrRequest::messageLabelTag)) return;
  const double height = webView.frame().size.height;
  // The 20-point-high label is centred vertically: for a web view 600 high, its top is (600 - 20)
  // / 2 = 290.
  FuncPublic::createLabel(mWebView_, loadFailedMessage, kit::Rect(0, (height - 20) / 2, webView.frame().size.width, 20),
                          13, false, kit::TextAlignment::center, 0, PmrRequest::messageLabelTag,
                          kit::Color::grayColor());
}

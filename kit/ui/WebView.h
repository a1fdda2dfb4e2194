#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Error.h"
#include "kit/net/UrlExchange.h"
#include "kit/net/UrlRequest.h"
#include "kit/ui/View.h"

namespace kit {

class DispatchQueue;
class Image;
class GestureRecognizer;
class ScrollView;
class WebView;

namespace web {
class DocumentView;
class Page;
class PageImages;
}  // namespace web

// Every method has an empty default. Each load that starts ends in exactly one of finish or
// failure, unless another load or stopLoading() comes first.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual void webViewDidStartLoad(WebView& webView);
  // The page and its images are in; title() is the document's title.
  virtual void webViewDidFinishLoad(WebView& webView);
  virtual void webViewDidFailLoadWithError(WebView& webView, const Error& error);
};

// Shows an HTML page, from a string or from an http or https address, drawn with the kit's text
// and images and scrolled in its scrollView(). It runs no scripts. Images load with the page's
// base address; a tapped link loads in the same view. Pages are parsed and images decoded on
// serial queues, so the main run loop never waits on them. Main thread only.
class WebView : public View {
 public:
  WebView();
  explicit WebView(Rect frame);
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

  // `baseUrl` is what relative addresses in the page are read against; empty for none.
  void loadHTMLString(std::string html, std::string baseUrl);
  // Any scheme but http and https leaves the view blank and fails with UrlErrorUnsupportedUrl.
  void loadRequest(UrlRequest request);
  void stopLoading();
  bool isLoading() const { return loading_; }

  // The shown page's <title>, empty when it has none or nothing is shown.
  std::string title() const;
  // The address the shown page's relative addresses are read against.
  std::string baseUrl() const;
  ScrollView& scrollView() const { return *scrollView_; }

  // What pages that fit their images to the screen did with a script: images wider than `width`
  // show `width` wide, their height in proportion. 0 (the default) leaves images as they are.
  void setMaxImageWidth(double width);
  double maxImageWidth() const { return maxImageWidth_; }

  void layoutSubviews() override;

 private:
  void setUp();
  // Every load clears the view and gets a new number; what arrives for an older one is dropped.
  std::uint64_t beginLoad();
  void parse(std::uint64_t load, std::string html, std::string baseUrl);
  void show(std::uint64_t load, std::shared_ptr<web::Page> page);
  void imageArrived(std::uint64_t load, const std::string& address, std::shared_ptr<Image> image);
  void finish(std::uint64_t load);
  void fail(std::uint64_t load, Error error);
  void layOutPage(bool force);
  void handleTap(GestureRecognizer& tap);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<web::DocumentView> documentView_;
  std::shared_ptr<DispatchQueue> parsing_;
  std::shared_ptr<web::PageImages> images_;
  UrlExchange pageExchange_;
  std::uint64_t load_ = 0;
  double maxImageWidth_ = 0;
  bool loading_ = false;
};

}  // namespace kit

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame/BaseViewController.h"
#include "home/notices/NoticeModel.h"
#include "kit/foundation/Value.h"
#include "kit/ui/WebView.h"

// The web viewer. The opener picks the mode and its input before the push; the screen reads them
// once, when its view loads.
class WebViewVC : public BaseViewController, public kit::WebViewDelegate {
 public:
  enum Mode : int { webAddress = 0, notice = 1, systemMessage = 2, childrenPage = 3 };

  // Shown in the web view when a page cannot be loaded.
  static constexpr const char* loadFailedMessage = "页面加载失败，请检查网络后重试";

  WebViewVC();

  void setFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  // Mode 0: the address as text; 2: a {time, content} dictionary.
  void setObj(kit::Value obj) { obj_ = std::move(obj); }
  const kit::Value& obj() const { return obj_; }
  // Mode 1: a cached notice.
  void setObj(NoticeModel notice) { notice_ = std::move(notice); }

  void viewDidLoad() override;

  const std::shared_ptr<kit::WebView>& mWebView() const { return mWebView_; }

  void webViewDidStartLoad(kit::WebView& webView) override;
  void webViewDidFinishLoad(kit::WebView& webView) override;
  void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

 private:
  void showGrawView();
  void showWebdata();
  void showNoticeView();
  void showHtmlString(std::string html);
  void setNoticeRead(std::int64_t noticeId);
  void getErgeData();
  void loadAddress(const std::string& address);

  int flag_ = webAddress;
  kit::Value obj_;
  std::optional<NoticeModel> notice_;
  std::shared_ptr<kit::WebView> mWebView_;
};

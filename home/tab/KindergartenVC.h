#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"

namespace kit {
class WebView;
}

// "幼儿园简介": the kindergarten's introduction page, which the user may share.
class KindergartenVC : public BaseViewController {
 public:
  KindergartenVC();

  void viewDidLoad() override;

  const std::shared_ptr<kit::WebView>& mWebView() const { return mWebView_; }
  // The "data" of the last successful reply; null before.
  const kit::Value& mdic() const { return mdic_; }

  void clickShare();

 private:
  void getDatalist();

  std::shared_ptr<kit::WebView> mWebView_;
  kit::Value mdic_;
};

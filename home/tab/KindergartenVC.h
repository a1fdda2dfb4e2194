#pragma once

#include <memory>
#include <optional>

#include "app/frame/BaseViewController.h"
#include "home/tab/Kindergarten.h"

namespace kit {
class WebView;
}

// "幼儿园简介": the kindergarten's introduction page, which the user may share.
class KindergartenVC : public BaseViewController {
 public:
  KindergartenVC();

  void viewDidLoad() override;

  const std::shared_ptr<kit::WebView>& mWebView() const { return mWebView_; }
  // The page of the last successful reply; none before.
  const std::optional<Kindergarten>& mdic() const { return mdic_; }

  void clickShare();

 private:
  void getDatalist();

  std::shared_ptr<kit::WebView> mWebView_;
  std::optional<Kindergarten> mdic_;
};

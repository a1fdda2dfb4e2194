#include "account/AccountPages.h"

#include "core/context/Settings.h"
#include "home/web/WebViewVC.h"
#include "kit/foundation/Bundle.h"

std::string AccountPages::url(const std::string& page) {
  return Settings::shared().apiBaseUrl() + "/Html5" + "/Mobilev4/" + page +
         "?type=ios&version=" + kit::Bundle::shortVersion();
}

std::shared_ptr<kit::ViewController> AccountPages::viewer(const std::string& title, const std::string& page) {
  auto viewer = std::make_shared<WebViewVC>();
  viewer->setTitle(title);
  viewer->setObj(kit::Value(url(page)));
  return viewer;
}

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class ViewController;
}

// The router: turns an advert link or a system-message code into its screen and pushes it,
// animated, onto the asking screen's navigation stack. Class operations only; it keeps no state.
//
// Link parameters and system-message texts come from outside: a web address opens only when it is
// an absolute http or https address, and a screen without a navigation controller opens nothing.
class AdvertVC {
 public:
  // An advert dictionary: "link_type" 1 to 11 (a number or its text) and "link_param". Other
  // types open nothing.
  static void gotoView(kit::ViewController& asking, const kit::Value& data);
  // A system message's "code" (101 to 301) and "res" (the item, usually text). Other codes open
  // nothing.
  static void PushView(kit::ViewController& asking, int type, const kit::Value& res);
  // A banner's tap handler: opens the tapped advert of `adverts` for `asking` while it lives.
  static std::function<void(int index)> bannerTaps(std::weak_ptr<kit::ViewController> asking, kit::Value adverts);
  // The "pomaru://" scheme's parameters: they open nothing.
  static void scheme(kit::ViewController* asking, const kit::Value& obj);

  // "link_type" as an integer: a whole number or the text of one, blanks around it allowed.
  static std::optional<int> linkType(const kit::Value& data);
  // Whether `address` is an absolute http or https address with a host.
  static bool isWebAddress(const std::string& address);

 private:
  AdvertVC() = delete;
};

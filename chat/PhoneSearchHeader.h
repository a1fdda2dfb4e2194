#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {
class SearchBar;
class ViewController;
}  // namespace kit

// The table header of the friend-finding screens: a phone-number search bar over a full-width
// hairline. The screen is the bar's delegate.
class PhoneSearchHeader : public kit::View {
 public:
  static constexpr const char* placeholder = "搜索手机号";

  explicit PhoneSearchHeader(double width);

  const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }

  // The search button of the requests and the add menu: a blank text is asked for again;
  // otherwise the keyboard closes and the results open on `from`'s stack.
  static void openResults(kit::ViewController& from, kit::SearchBar& searchBar);

 private:
  std::shared_ptr<kit::SearchBar> searchBar_;
};

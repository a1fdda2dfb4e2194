#pragma once

#include <memory>
#include <utility>

#include "kit/ui/View.h"

namespace kit {
class SearchBar;
class SearchBarDelegate;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;
}  // namespace kit

// The table header of the friend-finding screens: a phone-number search bar over a full-width
// hairline. The screen is the bar's delegate.
class PhoneSearchHeader : public kit::View {
 public:
  static constexpr const char* placeholder = "搜索手机号";

  explicit PhoneSearchHeader(double width);

  // A friend-finding screen's table, filling the screen below the navigation bar, and this header
  // over it; the screen answers the table and the search bar.
  using Table = std::pair<std::shared_ptr<kit::TableView>, std::shared_ptr<PhoneSearchHeader>>;
  template <typename Screen>
  static Table makeTable(const std::shared_ptr<Screen>& screen) {
    return makeTable(screen, screen, screen);
  }
  static Table makeTable(std::weak_ptr<kit::TableViewDataSource> dataSource,
                         std::weak_ptr<kit::TableViewDelegate> delegate,
                         std::weak_ptr<kit::SearchBarDelegate> searchBarDelegate);

  const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }

  // The search button of the requests and the add menu: a blank text is asked for again;
  // otherwise the keyboard closes and the results open on `from`'s stack.
  static void openResults(kit::ViewController& from, kit::SearchBar& searchBar);

 private:
  std::shared_ptr<kit::SearchBar> searchBar_;
};

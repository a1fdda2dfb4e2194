/*
 * Builds the phone-search header for the friend-finding screens. `makeTable` creates the
 * screen-sized table, attaches the header and hands the table and search-bar roles to the screen
 * through weak pointers. `openResults` is the shared handler for the search button. It checks the
 * text, closes the keyboard and pushes a SearchResultVC that has already started loading.
 */
#include "chat/search/PhoneSearchHeader.h"

#include <string>
#include <utility>

#include "chat/search/SearchResultVC.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

// The header is exactly as tall as the bar. The hairline occupies the bar's bottom point rather
// than sitting below it.
PhoneSearchHeader::PhoneSearchHeader(double width) : kit::View(kit::Rect{0, 0, width, kit::SearchBar::barHeight}) {
  searchBar_ = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar_->setPlaceholder(placeholder);
  searchBar_->textField()->setFont(kit::Font::system(13));
  addSubview(searchBar_);
  auto line = std::make_shared<kit::ImageView>(kit::Rect{0, kit::SearchBar::barHeight - 1, width, 1});
  line->setImage(kit::Image::named("line"));
  addSubview(line);
}

PhoneSearchHeader::Table PhoneSearchHeader::makeTable(std::weak_ptr<kit::TableViewDataSource> dataSource,
                                                      std::weak_ptr<kit::TableViewDelegate> delegate,
                                                      std::weak_ptr<kit::SearchBarDelegate> searchBarDelegate) {
  const double width = kit::Device::screenWidth();
  // Like GroupingVC's table, this one is the screen height less 64 points.
  auto table = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64},
                                                kit::TableViewStyle::plain);
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  table->setBackgroundColor(kit::Color::clearColor());
  auto header = std::make_shared<PhoneSearchHeader>(width);
  // The search bar reports to the screen. The header itself handles no search events.
  header->searchBar()->setDelegate(std::move(searchBarDelegate));
  table->setTableHeaderView(header);
  return {std::move(table), std::move(header)};
}

void PhoneSearchHeader::openResults(kit::ViewController& from, kit::SearchBar& searchBar) {
  const std::string text = searchBar.text();
  // A blank search shows "请输入搜索手机号" and leaves the keyboard and screen as they are.
  if (FuncPublic::isEmpty(text)) {
    kit::Toast::show(std::string("请输入") + placeholder);
    return;
  }
  searchBar.resignFirstResponder();
  auto results = std::make_shared<SearchResultVC>();
  // The search starts before the push. If `from` has no navigation stack, the results screen is
  // dropped unshown.
  results->getResultData(text);
  if (auto navigation = from.navigationController()) navigation->pushViewController(std::move(results), true);
}

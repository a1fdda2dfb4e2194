#include "chat/PhoneSearchHeader.h"

#include <string>

#include "chat/SearchResultVC.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

PhoneSearchHeader::PhoneSearchHeader(double width) : kit::View(kit::Rect{0, 0, width, kit::SearchBar::barHeight}) {
  searchBar_ = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar_->setPlaceholder(placeholder);
  searchBar_->textField()->setFont(kit::Font::system(13));
  addSubview(searchBar_);
  auto line = std::make_shared<kit::ImageView>(kit::Rect{0, kit::SearchBar::barHeight - 1, width, 1});
  line->setImage(kit::Image::named("line"));
  addSubview(line);
}

void PhoneSearchHeader::openResults(kit::ViewController& from, kit::SearchBar& searchBar) {
  const std::string text = searchBar.text();
  if (FuncPublic::isEmpty(text)) {
    kit::Toast::show(std::string("请输入") + placeholder);
    return;
  }
  searchBar.resignFirstResponder();
  auto results = std::make_shared<SearchResultVC>();
  results->getResultData(text);
  if (auto navigation = from.navigationController()) navigation->pushViewController(std::move(results), true);
}

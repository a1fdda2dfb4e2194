#pragma once

#include <functional>
#include <memory>

#include "kit/ui/View.h"

namespace kit {
class Button;
class Label;
class SearchBar;
}  // namespace kit

// The address book's table header: the search bar, then the rows of friend requests (with their
// badge), chat groups and friend labels.
class ContactListHeader : public kit::View {
 public:
  static constexpr double height = 212;

  struct Actions {
    std::function<void()> addUser;
    std::function<void()> userGroup;
    std::function<void()> grouping;
  };

  ContactListHeader(double width, Actions actions);

  const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<kit::Label>& numlab() const { return numlab_; }
  const std::shared_ptr<kit::Button>& addUserButton() const { return addUserButton_; }
  const std::shared_ptr<kit::Button>& userGroupButton() const { return userGroupButton_; }
  const std::shared_ptr<kit::Button>& groupingButton() const { return groupingButton_; }

 private:
  std::shared_ptr<kit::Button> addRow(double y, const char* title, const char* icon, std::function<void()> action);
  void addHairline(double x, double y, double width);

  std::shared_ptr<kit::SearchBar> searchBar_;
  std::shared_ptr<kit::Label> numlab_;
  std::shared_ptr<kit::Button> addUserButton_;
  std::shared_ptr<kit::Button> userGroupButton_;
  std::shared_ptr<kit::Button> groupingButton_;
};

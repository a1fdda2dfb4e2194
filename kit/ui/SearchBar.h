#pragma once

#include <memory>
#include <string>

#include "kit/ui/TextField.h"
#include "kit/ui/View.h"

namespace kit {

class Button;
class SearchBar;

// Every method has an empty default.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar& searchBar);
  virtual void searchBarTextDidBeginEditing(SearchBar& searchBar);
  virtual void searchBarTextDidEndEditing(SearchBar& searchBar);
  virtual void searchBar(SearchBar& searchBar, const std::string& searchText);  // text did change
  virtual void searchBarSearchButtonClicked(SearchBar& searchBar);
  virtual void searchBarCancelButtonClicked(SearchBar& searchBar);
};

// A search field on a grey bar, 44 points high, with an optional Cancel button. Typing tells the
// delegate the new text; Return is the search button.
class SearchBar : public View {
 public:
  static constexpr double barHeight = 44;

  SearchBar();
  explicit SearchBar(Rect frame);
  ~SearchBar() override;

  const std::string& text() const;
  void setText(std::string text);
  const std::string& placeholder() const;
  void setPlaceholder(std::string placeholder);
  bool showsCancelButton() const { return showsCancelButton_; }
  void setShowsCancelButton(bool shows);
  const Color& barTintColor() const { return barTintColor_; }
  void setBarTintColor(Color color);

  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }

  const std::shared_ptr<TextField>& textField() const { return field_; }
  const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;

 private:
  class FieldDelegate;  // answers its field for the bar
  void fieldTextChanged();
  void cancelTapped();

  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancelButton_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::weak_ptr<SearchBarDelegate> delegate_;
  bool showsCancelButton_ = false;
  Color barTintColor_ = Color::rgb(201, 201, 206);
};

}  // namespace kit

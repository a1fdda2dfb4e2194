/*
 * Builds a search bar as a view around a text field and a cancel button, passing field and button
 * events on to an optional SearchBarDelegate that is held weakly. A private FieldDelegate
 * installed on the field forwards begin-editing, end-editing and Return to the bar's delegate. An
 * editingChanged target reports text changes, and a touchUpInside target on the button reports
 * cancel. Text, placeholder and first-responder state all live in the field; the bar itself stores
 * only the cancel flag and the tint. Layout centres the field vertically and narrows it when the
 * cancel button shows.
 */
#include "kit/ui/SearchBar.h"

#include "kit/ui/Button.h"

namespace kit {
namespace {

constexpr double margin = 8;
constexpr double fieldHeight = 28;
constexpr double cancelWidth = 48;

}  // namespace

// Default answers: editing may begin, and every notification does nothing, so a delegate overrides
// only what it needs.
bool SearchBarDelegate::searchBarShouldBeginEditing(SearchBar&) { return true; }
void SearchBarDelegate::searchBarTextDidBeginEditing(SearchBar&) {}
void SearchBarDelegate::searchBarTextDidEndEditing(SearchBar&) {}
void SearchBarDelegate::searchBar(SearchBar&, const std::string&) {}
void SearchBarDelegate::searchBarSearchButtonClicked(SearchBar&) {}
void SearchBarDelegate::searchBarCancelButtonClicked(SearchBar&) {}

// Owned by the bar, so its back pointer never outlives it.
class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(SearchBar& bar) : bar_(bar) {}

  bool textFieldShouldBeginEditing(TextField&) override {
    auto d = bar_.delegate();
    // With no delegate, or one whose owner has already released it, editing is allowed; otherwise
    // the delegate decides.
    return !d || d->searchBarShouldBeginEditing(bar_);
  }
  void textFieldDidBeginEditing(TextField&) override {
    if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
  }
  void textFieldDidEndEditing(TextField&) override {
    if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
  }
  bool textFieldShouldReturn(TextField&) override {
    if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(bar_);
    // Return is reported only as a search click, and false is answered whether or not a delegate
    // exists.
    return false;
  }

 private:
  SearchBar& bar_;
};

// Default frame is 320 points wide and barHeight high.
SearchBar::SearchBar() : SearchBar(Rect{0, 0, 320, barHeight}) {}

SearchBar::SearchBar(Rect frame)
    : View(frame),
      field_(std::make_shared<TextField>()),
      cancelButton_(std::make_shared<Button>(ButtonType::system)),
      fieldDelegate_(std::make_shared<FieldDelegate>(*this)) {
  // barTintColor_ already holds its default grey here, because default member initializers run
  // before the constructor body.
  setBackgroundColor(barTintColor_);
  field_->setBorderStyle(TextBorderStyle::roundedRect);
  field_->setFont(Font::system(14));
  field_->setClearButtonMode(TextFieldViewMode::whileEditing);
  field_->setReturnKeyType(ReturnKeyType::search);
  // The bar keeps the field delegate alive itself, as a shared member, for as long as the bar
  // exists.
  field_->setDelegate(fieldDelegate_);
  // The target is registered with `this` as its key so the destructor can remove it, because the
  // lambda captures a raw pointer to the bar.
  field_->addTarget([this](Control&) { fieldTextChanged(); }, ControlEvent::editingChanged, this);
  addSubview(field_);
  cancelButton_->setTitle("取消");
  // Stays hidden until setShowsCancelButton(true); until then layoutSubviews also gives the field
  // the full width.
  cancelButton_->setHidden(true);
  cancelButton_->addTarget([this](Control&) { cancelTapped(); }, ControlEvent::touchUpInside, this);
  addSubview(cancelButton_);
}

// The field and button are shared and can outlive the bar through textField() or cancelButton(),
// so callbacks that point back at this bar are detached here.
SearchBar::~SearchBar() {
  field_->removeTarget(this);
  cancelButton_->removeTarget(this);
  field_->setDelegate({});
}

const std::string& SearchBar::text() const { return field_->text(); }

void SearchBar::setText(std::string text) { field_->setText(std::move(text)); }

const std::string& SearchBar::placeholder() const { return field_->placeholder(); }

void SearchBar::setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

void SearchBar::setShowsCancelButton(bool shows) {
  showsCancelButton_ = shows;
  cancelButton_->setHidden(!shows);
  // The field's width depends on this flag, so layout must run again.
  setNeedsLayout();
}

void SearchBar::setBarTintColor(Color color) {
  barTintColor_ = color;
  setBackgroundColor(color);
}

bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }

bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

bool SearchBar::isFirstResponder() const { return field_->isFirstResponder(); }

// Height is always barHeight; the offered width is kept unchanged.
Size SearchBar::sizeThatFits(Size size) const { return {size.width, barHeight}; }

void SearchBar::layoutSubviews() {
  const Rect& b = bounds();
  // Example: bounds 320 x 44 with the cancel button shown gives a trailing of 56, a field at x 8
  // and y (44 - 28) / 2 = 14 that is 320 - 16 - 56 = 248 wide, and a button at x 320 - 8 - 48 =
  // 264.
  double trailing = showsCancelButton_ ? cancelWidth + margin : 0;
  field_->setFrame(
      {b.x() + margin, b.y() + (b.height() - fieldHeight) / 2, b.width() - 2 * margin - trailing, fieldHeight});
  // The button's frame is set even while it is hidden, and it spans the bar's full height.
  cancelButton_->setFrame({b.maxX() - margin - cancelWidth, b.y(), cancelWidth, b.height()});
}

void SearchBar::fieldTextChanged() {
  // Each edit passes the field's current full text, not the change.
  if (auto d = delegate()) d->searchBar(*this, field_->text());
}

void SearchBar::cancelTapped() {
  if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
}

}  // namespace kit

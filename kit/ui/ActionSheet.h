#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class ActionSheet;
class Button;
class Label;
class ScrollView;

// Every method has an empty default.
class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  // A button was tapped; the sheet then slides away.
  virtual void actionSheet(ActionSheet& actionSheet, int buttonIndex);
};

// The action sheet: a title and a list of buttons sliding up from the bottom of the window over
// a dimming layer that takes every touch, the cancel button apart below the list. Button indexes
// are the platform's: the destructive button (drawn red) first, then the other buttons in order,
// then the cancel button. A list too tall for the window scrolls. Tapping a button tells the
// delegate and the handler its index, then the sheet slides down and leaves the window, which
// owns it while it shows. Make it with std::make_shared.
class ActionSheet : public View {
 public:
  static constexpr double slideSeconds = 0.3;
  static constexpr double dimmingOpacity = 0.4;
  static constexpr double margin = 8;

  // The delegate is held weakly (nullptr for none).
  explicit ActionSheet(std::string title = {}, const std::shared_ptr<ActionSheetDelegate>& delegate = nullptr,
                       std::optional<std::string> cancelButtonTitle = std::nullopt,
                       std::optional<std::string> destructiveButtonTitle = std::nullopt,
                       std::vector<std::string> otherButtonTitles = {});
  ~ActionSheet() override;

  const std::string& title() const;

  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  // The block alternative to the delegate: runs after the delegate's call.
  using ClickHandler = std::function<void(ActionSheet& actionSheet, int buttonIndex)>;
  void setClickedButtonHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(int buttonIndex) const;
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelButtonIndex_; }
  int destructiveButtonIndex() const { return destructiveButtonIndex_; }
  int firstOtherButtonIndex() const;

  // Shows over the whole window of `view` (the key window when it has none); nothing while
  // already showing.
  void showInView(View& view);
  bool isVisible() const;
  // Slides away without telling the delegate.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

  // The sliding part: the list and the cancel button (for placing checks).
  const std::shared_ptr<View>& sheet() const { return sheet_; }

  void layoutSubviews() override;

 private:
  void rebuildButtons();
  void clickButton(int buttonIndex);
  // Where the sheet rests: at the bottom when shown, just below the window otherwise.
  void placeSheet();
  double titleHeight() const;

  std::weak_ptr<ActionSheetDelegate> delegate_;
  ClickHandler clickHandler_;
  std::vector<std::string> buttonTitles_;
  int cancelButtonIndex_ = -1;
  int destructiveButtonIndex_ = -1;
  bool raised_ = false;
  bool dismissing_ = false;

  std::shared_ptr<View> dimmingView_;
  std::shared_ptr<View> sheet_;
  std::shared_ptr<ScrollView> list_;  // the title and every button but cancel
  std::shared_ptr<View> cancelGroup_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;  // by index
  std::vector<std::shared_ptr<View>> separators_;
};

}  // namespace kit

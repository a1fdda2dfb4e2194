#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/AlertOverlay.h"

namespace kit {

class ActionSheet;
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
class ActionSheet : public AlertOverlay {
 public:
  static constexpr double slideSeconds = 0.3;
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

  // -1 when there is none.
  int destructiveButtonIndex() const { return destructiveIndex(); }
  int firstOtherButtonIndex() const;

  // Shows over the whole window of `view` (the key window when it has none); nothing while
  // already showing.
  void showInView(View& view);

  // The sliding part: the list and the cancel button (for placing checks).
  const std::shared_ptr<View>& sheet() const { return sheet_; }

  void layoutSubviews() override;

 private:
  void installButtons() override;
  void animateIn() override;
  void animateOut(std::function<void()> done) override;
  void reportTap(int buttonIndex) override;

  // Where the sheet rests: at the bottom when shown, just below the window otherwise.
  void placeSheet();
  double titleHeight() const;

  std::weak_ptr<ActionSheetDelegate> delegate_;
  ClickHandler clickHandler_;
  bool raised_ = false;

  std::shared_ptr<View> dimmingView_;
  std::shared_ptr<View> sheet_;
  std::shared_ptr<ScrollView> list_;  // the title and every button but cancel
  std::shared_ptr<View> cancelGroup_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<View>> separators_;
};

}  // namespace kit

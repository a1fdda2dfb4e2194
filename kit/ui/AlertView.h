#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/AlertOverlay.h"

namespace kit {

class AlertView;
class Label;
class TextField;

// Every method has an empty default.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  // A button was tapped; the alert then goes away.
  virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex);
  // The alert has left the window (after a tap or dismissWithClickedButtonIndex).
  virtual void alertViewDidDismissWithButtonIndex(AlertView& alertView, int buttonIndex);
};

// Whether the alert carries a text field, and whether it hides what is typed. A phone keypad is
// the field's keyboard type (textFieldAtIndex(0)->setKeyboardType).
enum class AlertViewStyle { defaultStyle, secureTextInput, plainTextInput };

// The system alert: a title, a message, an optional text field and buttons on a panel centred on
// the key window over a dimming layer that takes every touch. Button indexes are the platform's:
// the cancel button given at construction is 0, the other buttons follow in order. Two buttons
// sit side by side; one or more than two are stacked, the cancel button last. Tapping a button
// tells the delegate and the handler its index, then the alert fades away and leaves the window,
// which owns it while it shows. Make it with std::make_shared.
class AlertView : public AlertOverlay {
 public:
  static constexpr double panelWidth = 270;
  static constexpr double fadeSeconds = 0.2;

  // The delegate is held weakly (nullptr for none).
  explicit AlertView(std::string title = {}, std::string message = {},
                     const std::shared_ptr<AlertViewDelegate>& delegate = nullptr,
                     std::optional<std::string> cancelButtonTitle = std::nullopt,
                     std::vector<std::string> otherButtonTitles = {});
  ~AlertView() override;

  const std::string& title() const;
  void setTitle(std::string title);
  const std::string& message() const;
  void setMessage(std::string message);

  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  // The block alternative to the delegate: runs after the delegate's clicked-button call.
  using ClickHandler = std::function<void(AlertView& alertView, int buttonIndex)>;
  void setClickedButtonHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }

  // Answers the new button's index.
  int addButtonWithTitle(std::string title);
  // -1 when there is none.
  int firstOtherButtonIndex() const;

  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  // The text field (index 0) of a text-input style; nullptr otherwise.
  std::shared_ptr<TextField> textFieldAtIndex(int index) const;

  // Shows on the key window (nothing without one or while already showing); the text field, if
  // any, takes the typing.
  void show();

  // The panel that holds the texts and buttons (for placing and drawing checks).
  const std::shared_ptr<View>& panel() const { return panel_; }

  void layoutSubviews() override;

 private:
  void installButtons() override;
  void animateIn() override;
  void animateOut(std::function<void()> done) override;
  void reportTap(int buttonIndex) override;
  // The delegate hears once the alert has gone.
  void didDismiss(int buttonIndex) override;

  // The buttons in the order they are placed: the cancel button last when stacked.
  std::vector<int> placementOrder() const;
  bool buttonsSideBySide() const { return numberOfButtons() == 2; }
  Rect areaAboveKeyboard() const;
  double layoutTexts(double maxHeight);
  void layoutButtons(double top);

  std::weak_ptr<AlertViewDelegate> delegate_;
  ClickHandler clickHandler_;
  AlertViewStyle style_ = AlertViewStyle::defaultStyle;

  std::shared_ptr<View> panel_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::shared_ptr<TextField> textField_;
  std::vector<std::shared_ptr<View>> separators_;
};

}  // namespace kit

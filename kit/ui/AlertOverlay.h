#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class Button;

// What the alert and the action sheet share: a view over a whole window that takes every touch,
// titled buttons that answer the platform's indexes, and one show, tap and dismiss cycle. A tap
// reports its button's index, then the overlay goes away and leaves the window, which owns it
// while it shows; taps on its buttons while it goes change nothing. Subclasses place the buttons
// and say how the overlay comes and goes.
class AlertOverlay : public View {
 public:
  static constexpr double dimmingOpacity = 0.4;

  // Whether the overlay goes on taking the touches of the screen below while it goes.
  enum class WhileLeaving { takesTouches, letsTouchesThrough };

  ~AlertOverlay() override;

  int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(int buttonIndex) const;
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelButtonIndex_; }

  bool isVisible() const;
  // Goes away without reporting a tap; nothing unless it shows.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

 protected:
  AlertOverlay(double buttonFontSize, WhileLeaving whileLeaving);

  // The look of the rounded panels that hold the texts and buttons.
  static void stylePanel(View& panel, double cornerRadius);

  // Answers the new button's index.
  int addButtonTitle(std::string title);
  void setCancelButtonIndex(int buttonIndex) { cancelButtonIndex_ = buttonIndex; }
  // Drawn red; -1 when there is none.
  void setDestructiveButtonIndex(int buttonIndex) { destructiveButtonIndex_ = buttonIndex; }
  int destructiveIndex() const { return destructiveButtonIndex_; }

  // Makes the buttons, covers `host` and comes in; nothing while already showing.
  void presentOver(View& host);
  // Makes a button for each title again and has the subclass place them.
  void rebuildButtons();
  // By index.
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

  // Puts the new buttons into the overlay's views; the previous ones have left theirs.
  virtual void installButtons() = 0;
  // Comes in from hidden, once in the window.
  virtual void animateIn() = 0;
  // Goes, then calls `done`.
  virtual void animateOut(std::function<void()> done) = 0;
  // Tells the delegate and the handler that the button was tapped.
  virtual void reportTap(int buttonIndex) = 0;
  // The overlay has left the window.
  virtual void didDismiss(int buttonIndex) { (void)buttonIndex; }

 private:
  void tapButton(int buttonIndex);

  double buttonFontSize_;
  WhileLeaving whileLeaving_;
  std::vector<std::string> buttonTitles_;
  int cancelButtonIndex_ = -1;
  int destructiveButtonIndex_ = -1;
  bool dismissing_ = false;
  std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace kit

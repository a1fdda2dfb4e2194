#pragma once

#include <memory>
#include <string>

#include "kit/ui/Keyboard.h"
#include "kit/ui/RootContent.h"
#include "kit/ui/Touch.h"
#include "kit/ui/View.h"

namespace kit {

class KeyboardView;
class TouchDispatcher;

// The root of a view tree on a screen. It holds the root content at the bottom and above it
// what is shown over every screen (toasts, alerts, the keyboard area, added as subviews), the
// first responder, and whether a new frame must be drawn. Hosts hand it touches and typed text.
class Window : public View {
 public:
  static constexpr double keyboardHeight = keyboardKeysHeight;
  // Touches here go to the status bar (unless the application hides it): a tap scrolls the one
  // shown scrollsToTop scroll view to the top.
  static constexpr double statusBarHeight = 20;

  Window();
  explicit Window(Rect frame);
  ~Window() override;

  // Makes this the application's key window (the one typed text and alerts go to) and shows it.
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;

  // The root: a plain view, or content such as a view controller. Setting one replaces the old
  // (removing its view) and calls the appearance hooks of both.
  void setRootView(std::shared_ptr<View> view);
  void setRootContent(std::shared_ptr<RootContent> content);
  std::shared_ptr<View> rootView() const { return rootView_.lock(); }
  const std::shared_ptr<RootContent>& rootContent() const { return rootContent_; }

  // The first responder. A view that can take text becomes it through becomeFirstResponder().
  std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
  // Kit-internal: View::becomeFirstResponder and resignFirstResponder go through these.
  bool makeFirstResponder(View& view);
  bool resignFirstResponder(View& view);

  // The keyboard area shown while a text-taking view is the first responder.
  bool isKeyboardVisible() const;
  Rect keyboardFrame() const;

  // Input from the host, at window points. Touches go through hit testing and the gesture
  // recognizers; text goes to the first responder when it takes text.
  void sendTouch(int identifier, TouchPhase phase, Point location);
  void sendText(const std::string& text);
  void sendReturn();
  void sendBackspace();

  // Drawing: a frame is due when something changed, a layout is pending or an animation runs.
  void setNeedsDisplayInWindow();
  bool needsDisplay() const { return needsDisplay_; }
  bool needsFrame() const { return needsDisplay_ || layoutScheduled_; }
  // Lays out every view that asked for it (the run loop does it soon after the request too).
  void performLayout();
  // Kit-internal: hosts call it once a frame is drawn; `stillAnimating` keeps the next one due.
  void didDrawFrame(bool stillAnimating) { needsDisplay_ = stillAnimating; }
  // Kit-internal: a view in this tree asked for layout.
  void scheduleLayout();

  void layoutSubviews() override;

  TouchDispatcher& touchDispatcher() { return *dispatcher_; }

 private:
  // Answers whether the touch belongs to the status bar.
  bool handleStatusBarTouch(int identifier, TouchPhase phase, Point location);
  void showKeyboard();
  void hideKeyboard();
  void placeRoot(const std::shared_ptr<View>& view);
  Rect keyboardFrame(bool shown) const;
  void postKeyboard(const char* willName, const char* secondWillName, Rect begin, Rect end);

  std::shared_ptr<RootContent> rootContent_;
  std::weak_ptr<View> rootView_;
  std::weak_ptr<View> firstResponder_;
  std::shared_ptr<KeyboardView> keyboard_;
  std::unique_ptr<TouchDispatcher> dispatcher_;
  bool needsDisplay_ = true;
  bool layoutScheduled_ = false;
  bool keyboardVisible_ = false;
  bool switchingResponder_ = false;
  int statusBarTouch_ = -1;
};

}  // namespace kit

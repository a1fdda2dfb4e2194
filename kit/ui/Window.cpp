/*
 * The top view of the screen: it holds the root view at the bottom, tracks the first responder and
 * slides a keyboard view in and out for it. Input enters here. Touches go to the touch dispatcher
 * unless they start in the status bar strip, and text and backspace go to the first responder if
 * it is a KeyInput. Keyboard changes post a change notification and then a show or hide
 * notification, both when the slide starts and when it ends. Layout requests made in one run-loop
 * turn are merged into one pass.
 */
#include "kit/ui/Window.h"

#include <any>

#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/KeyInput.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/KeyboardView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/StatusBarTap.h"
#include "kit/ui/TouchDispatcher.h"

namespace kit {

Window::Window() : Window(Rect{0, 0, Device::screenWidth(), Device::screenHeight()}) {}

Window::Window(Rect frame) : View(frame), dispatcher_(std::make_unique<TouchDispatcher>(*this)) {}

Window::~Window() = default;

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() {
  // Works only when the window is owned by a shared_ptr; otherwise the lock is empty and nothing
  // changes.
  if (auto self = weak_from_this().lock()) Application::shared().setKeyWindow(std::static_pointer_cast<Window>(self));
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

// MARK: root

void Window::setRootView(std::shared_ptr<View> view) {
  // The old root content hears that it disappears, but the bare view gets no appearance calls.
  auto old = std::move(rootContent_);
  rootContent_.reset();
  if (old) old->rootWillDisappear(*this);
  placeRoot(view);
  if (old) old->rootDidDisappear(*this);
}

void Window::setRootContent(std::shared_ptr<RootContent> content) {
  // Setting the same content again makes no appearance calls.
  if (content == rootContent_) return;
  auto old = rootContent_;
  auto view = content ? content->rootView() : nullptr;
  // Order: both will-calls, then the swap of views, then both did-calls.
  if (old) old->rootWillDisappear(*this);
  if (content) content->rootWillAppear(*this);
  rootContent_ = content;
  placeRoot(view);
  if (old) old->rootDidDisappear(*this);
  if (content) content->rootDidAppear(*this);
}

void Window::placeRoot(const std::shared_ptr<View>& view) {
  auto current = rootView_.lock();
  if (current && current != view) current->removeFromSuperview();
  rootView_ = view;
  if (!view) return;
  view->setFrame(bounds());
  // Index 0 keeps the root below the keyboard and any other subviews.
  insertSubview(view, 0);
}

void Window::layoutSubviews() {
  if (auto root = rootView_.lock()) root->setFrame(bounds());
  // The keyboard is placed only while it is in this window; a hidden one has already been removed.
  if (keyboard_ && keyboard_->superview().get() == this) keyboard_->setFrame(keyboardFrame(keyboardVisible_));
}

// MARK: first responder and keyboard

bool Window::makeFirstResponder(View& view) {
  auto current = firstResponder();
  if (current.get() == &view) return true;
  if (current) {
    // While this flag is set, the old responder's resign does not hide the keyboard, so moving
    // between fields keeps it up.
    switchingResponder_ = true;
    bool resigned = current->resignFirstResponder();
    switchingResponder_ = false;
    if (!resigned) return false;
    // The old responder agreed to resign but is still recorded as first responder, so the window
    // resigns it itself.
    if (firstResponder() == current) resignFirstResponder(*current);
  }
  firstResponder_ = view.weak_from_this();
  view.didBecomeFirstResponder();
  // Only KeyInput views bring up the keyboard; any other responder sends it down.
  if (dynamic_cast<KeyInput*>(&view)) {
    showKeyboard();
  } else {
    hideKeyboard();
  }
  return true;
}

bool Window::resignFirstResponder(View& view) {
  // Only the current first responder can resign; other views get false.
  if (firstResponder().get() != &view) return false;
  firstResponder_.reset();
  view.didResignFirstResponder();
  // Moving to another field keeps the keyboard up.
  if (!switchingResponder_) hideKeyboard();
  return true;
}

bool Window::isKeyboardVisible() const { return keyboardVisible_; }

Rect Window::keyboardFrame() const { return keyboardFrame(keyboardVisible_); }

Rect Window::keyboardFrame(bool shown) const {
  // The accessory above the keys belongs to the keyboard's frame, as the platform reports it.
  double height = keyboardHeight + (keyboard_ ? keyboard_->accessoryHeight() : 0);
  // For example, a 480-high window and a 260-high keyboard give a top of 220 when shown and 480
  // when hidden, just below the bottom edge.
  double top = bounds().height() - (shown ? height : 0);
  return {0, top, bounds().width(), height};
}

void Window::postKeyboard(const char* changeName, const char* name, Rect begin, Rect end) {
  Value info{{KeyboardFrameBeginUserInfoKey, valueFromRect(begin)},
             {KeyboardFrameEndUserInfoKey, valueFromRect(end)},
             {KeyboardAnimationDurationUserInfoKey, keyboardAnimationDuration},
             {KeyboardAnimationCurveUserInfoKey, keyboardAnimationCurve}};
  // Each notification carries no object, only the frames, duration and curve.
  NotificationCenter::defaultCenter().post(changeName, std::any{}, info);
  NotificationCenter::defaultCenter().post(name, std::any{}, info);
}

void Window::showKeyboard() {
  // Created once, at the hidden frame below the window.
  if (!keyboard_) keyboard_ = std::make_shared<KeyboardView>(keyboardFrame(false));
  // begin is computed before the accessory changes. When the keyboard is already up, the
  // notifications report the old shown frame going to the new one.
  Rect begin = keyboardFrame(keyboardVisible_);
  auto responder = firstResponder();
  keyboard_->setAccessoryView(responder ? responder->inputAccessoryView() : nullptr);
  if (const auto* input = dynamic_cast<const KeyInput*>(responder.get())) {
    keyboard_->setKeypad(input->keyboardType(), input->returnKeyType());
  }
  Rect end = keyboardFrame(true);
  keyboardVisible_ = true;
  // Added at its starting frame only when it is not already in this window.
  if (keyboard_->superview().get() != this) {
    keyboard_->setFrame(begin);
    addSubview(keyboard_);
  }
  postKeyboard(KeyboardWillChangeFrameNotification, KeyboardWillShowNotification, begin, end);
  std::weak_ptr<View> weakSelf = weak_from_this();
  animate(
      keyboardAnimationDuration, [&] { keyboard_->setFrame(end); },
      [weakSelf, begin, end](bool) {
        auto self = std::static_pointer_cast<Window>(weakSelf.lock());
        // If a hide started during the slide, the did-show notifications are dropped.
        if (!self || !self->keyboardVisible_) return;
        self->postKeyboard(KeyboardDidChangeFrameNotification, KeyboardDidShowNotification, begin, end);
      });
}

void Window::hideKeyboard() {
  // Hiding a keyboard that is already hidden posts nothing.
  if (!keyboardVisible_) return;
  Rect begin = keyboardFrame(true);
  Rect end = keyboardFrame(false);
  keyboardVisible_ = false;
  postKeyboard(KeyboardWillChangeFrameNotification, KeyboardWillHideNotification, begin, end);
  std::weak_ptr<View> weakSelf = weak_from_this();
  animate(
      keyboardAnimationDuration, [&] { keyboard_->setFrame(end); },
      [weakSelf, begin, end](bool) {
        auto self = std::static_pointer_cast<Window>(weakSelf.lock());
        // If the keyboard was shown again during the slide, it stays in the window and no did-hide
        // is posted.
        if (!self || self->keyboardVisible_) return;
        self->keyboard_->removeFromSuperview();
        self->postKeyboard(KeyboardDidChangeFrameNotification, KeyboardDidHideNotification, begin, end);
      });
}

// MARK: input

void Window::sendTouch(int identifier, TouchPhase phase, Point location) {
  if (handleStatusBarTouch(identifier, phase, location)) return;
  dispatcher_->handle(identifier, phase, location);
}

bool Window::handleStatusBarTouch(int identifier, TouchPhase phase, Point location) {
  // A touch that begins in the strip above statusBarHeight, while the bar shows and no other touch
  // there is tracked, is claimed. All its later phases are kept from the dispatcher.
  if (phase == TouchPhase::began && statusBarTouch_ < 0 && location.y < statusBarHeight &&
      !Application::shared().isStatusBarHidden()) {
    statusBarTouch_ = identifier;
    return true;
  }
  if (identifier != statusBarTouch_) return false;
  if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
    // -1 marks that no status bar touch is tracked. The scroll to top happens only if the touch
    // also ends inside the strip.
    statusBarTouch_ = -1;
    if (phase == TouchPhase::ended && location.y < statusBarHeight) {
      if (auto scroll = scrollViewForStatusBarTap(*this)) scroll->scrollToTop();
    }
  }
  return true;
}

void Window::sendText(const std::string& text) {
  auto responder = firstResponder();
  if (auto* input = dynamic_cast<KeyInput*>(responder.get())) input->insertText(text);
}

// Return reaches the responder as a newline typed like any other text.
void Window::sendReturn() { sendText("\n"); }

void Window::sendBackspace() {
  auto responder = firstResponder();
  if (auto* input = dynamic_cast<KeyInput*>(responder.get())) input->deleteBackward();
}

// MARK: display

void Window::setNeedsDisplayInWindow() { needsDisplay_ = true; }

void Window::scheduleLayout() {
  needsDisplay_ = true;
  // Further calls before the posted block runs only mark the display, so a burst of changes lays
  // out once.
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  std::weak_ptr<View> weakSelf = weak_from_this();
  RunLoop::main().post([weakSelf] {
    if (auto self = weakSelf.lock()) static_cast<Window&>(*self).performLayout();
  });
}

void Window::performLayout() {
  // Cleared first, so layout work that asks for layout again posts a new pass.
  layoutScheduled_ = false;
  layoutIfNeeded();
}

}  // namespace kit

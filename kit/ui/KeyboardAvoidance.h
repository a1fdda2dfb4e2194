#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"

namespace kit {

struct Notification;
class ScrollView;

// Keeps a form's scroll view out from under the keyboard: while the keyboard is up the scroll
// view ends at its top (so everything in the form can still be scrolled to) and the first
// responder inside is scrolled into sight; when the keyboard leaves, the scroll view gets its
// height back. Each change runs over the keyboard's own animation. Lives as long as its owner
// (the screen) keeps it.
class KeyboardAvoidance {
 public:
  // The scroll view's height now is the one it returns to.
  explicit KeyboardAvoidance(const std::shared_ptr<ScrollView>& scrollView);
  ~KeyboardAvoidance();
  KeyboardAvoidance(const KeyboardAvoidance&) = delete;
  KeyboardAvoidance& operator=(const KeyboardAvoidance&) = delete;

 private:
  void keyboardWillChangeFrame(const Notification& notification);

  std::weak_ptr<ScrollView> scrollView_;
  double fullHeight_;
};

}  // namespace kit

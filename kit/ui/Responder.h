#pragma once

#include "kit/ui/Touch.h"

namespace kit {

// An object in the responder chain: it may take touches and become the first responder (the
// one typed text goes to). By default touches travel up the chain to the next responder.
class Responder {
 public:
  virtual ~Responder() = default;

  // The next link in the chain (a view's controller or superview); not owned.
  virtual Responder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }

  virtual void touchesBegan(const Touches& touches);
  virtual void touchesMoved(const Touches& touches);
  virtual void touchesEnded(const Touches& touches);
  virtual void touchesCancelled(const Touches& touches);
};

}  // namespace kit

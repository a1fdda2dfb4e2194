/*
 * Implements the default touch handling of a responder: each of the four touch phases is passed
 * unchanged to nextResponder(), and is dropped when the chain ends with null.
 */
#include "kit/ui/Responder.h"

namespace kit {

void Responder::touchesBegan(const Touches& touches) {
  if (Responder* next = nextResponder()) next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches) {
  if (Responder* next = nextResponder()) next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches) {
  if (Responder* next = nextResponder()) next->touchesEnded(touches);
}

void Responder::touchesCancelled(const Touches& touches) {
  if (Responder* next = nextResponder()) next->touchesCancelled(touches);
}

}  // namespace kit

/*
 * Installs an Xlib error handler that prints every X error. It exits with status 1 unless the
 * error is BadWindow on a SendEvent request.
 */
#include "kit/host/X11ErrorPolicy.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>

namespace kit {

namespace {

int handleXError(Display* display, XErrorEvent* error) {
  char description[256] = {};
  XGetErrorText(display, error->error_code, description, sizeof description);
  const bool staleWindowMessage = error->error_code == BadWindow && error->request_code == X_SendEvent;
  std::fprintf(stderr, "X error: %s (request %d, resource 0x%lx)%s\n", description, int(error->request_code),
               error->resourceid, staleWindowMessage ? ", a message to a window already gone" : "");
  // Returning from the handler is what lets the process go on past the error.
  if (!staleWindowMessage) std::exit(1);
  return 0;
}

}  // namespace

void passStaleWindowMessageErrors() { XSetErrorHandler(handleXError); }

}  // namespace kit

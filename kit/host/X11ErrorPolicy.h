#pragma once

namespace kit {

// Xlib ends the process on any X error by default. SDL wakes a waiting event loop by sending a
// message to the window from a second connection, so a wake-up that reaches the server just
// after the window is destroyed fails with BadWindow there, and closing the window would end the
// application with an error. Such a failure is logged and let pass; any other X error still ends
// the process as Xlib's default does. Call before SDL opens its video, which keeps this handler
// as the one it hands errors on to.
void passStaleWindowMessageErrors();

}  // namespace kit

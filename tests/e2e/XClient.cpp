/*
 * Drives a program's window on an X display as a person would, over a connection of its own that
 * must offer XTEST. windowOf finds the window by its _NET_WM_PID; clicks, drags and key presses
 * first raise and focus it, then send fake XTEST events at root coordinates. Each input ends in
 * settle, which syncs with the server and pauses so the program takes in one event before the
 * next. capture copies the window's pixels from XGetImage into a Cairo RGB24 surface, which
 * capturePng encodes.
 */
#include "tests/e2e/XClient.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "kit/gfx/PngCodec.h"

namespace e2e {

namespace {

// Lets the program take in one input event before the next, as a person's pace would.
constexpr auto kInputPause = std::chrono::milliseconds(30);

struct XFreeRelease {
  void operator()(void* data) const { XFree(data); }
};
struct XImageRelease {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// A window property of 32-bit items or 8-bit text; empty when the window lacks it.
std::unique_ptr<unsigned char, XFreeRelease> property(Display* display, Window window, Atom name, Atom type,
                                                      unsigned long& items) {
  Atom actualType = None;
  int format = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  items = 0;
  // Asks for at most 1024 32-bit units and leaves the property in place; on failure items stays 0.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format, &items, &remaining,
                         &data) != Success) {
    return nullptr;
  }
  std::unique_ptr<unsigned char, XFreeRelease> owned(data);
  // A missing property, or one of another type, comes back with actualType differing from `type`;
  // zeroing items tells callers to treat it as absent.
  if (actualType != type) items = 0;
  return owned;
}

}  // namespace

XClient::XClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  if (!display_) throw std::runtime_error("cannot open the X display " + displayName);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    // A constructor that throws runs no destructor, so the connection is closed here.
    XCloseDisplay(display_);
    throw std::runtime_error("the X display " + displayName + " has no XTEST extension");
  }
}

XClient::~XClient() { XCloseDisplay(display_); }

std::optional<XClient::WindowId> XClient::windowOf(pid_t pid) {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Only the root's direct children are searched, and the first viewable one carrying the pid
  // wins.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return std::nullopt;
  std::unique_ptr<Window, XFreeRelease> owned(children);
  for (unsigned int i = 0; i < count; ++i) {
    unsigned long items = 0;
    const auto value = property(display_, children[i], pidAtom, XA_CARDINAL, items);
    // Xlib returns format-32 items as C longs, so the pid is read as an unsigned long.
    if (items == 0 || *reinterpret_cast<const unsigned long*>(value.get()) != static_cast<unsigned long>(pid)) continue;
    XWindowAttributes attributes;
    // A window of the same process that is not viewable is passed over.
    if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
      return children[i];
    }
  }
  return std::nullopt;
}

std::string XClient::title(WindowId window) {
  unsigned long length = 0;
  const auto text = property(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                             XInternAtom(display_, "UTF8_STRING", False), length);
  // `length` counts the bytes of UTF-8 text; a window without the property gives an empty title.
  return length ? std::string(reinterpret_cast<const char*>(text.get()), length) : std::string();
}

void XClient::move(WindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  settle();
}

void XClient::click(WindowId window, int x, int y) {
  focus(window);
  int rootX = 0, rootY = 0;
  Window child = 0;
  // Window coordinates become root coordinates, since the XTEST motion event takes a position on
  // the default screen.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  settle();
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  settle();
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  settle();
}

void XClient::drag(WindowId window, int fromX, int fromY, int toX, int toY, double hold) {
  constexpr int kSteps = 20;
  focus(window);
  const auto moveTo = [&](int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    settle();
  };
  moveTo(fromX, fromY);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  settle();
  std::this_thread::sleep_for(std::chrono::duration<double>(hold));
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing lands the last step exactly on the target: from (0, 0) to (100,
    // 40), step 1 moves to (5, 2) and step 20 to (100, 40).
    moveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  settle();
}

void XClient::type(WindowId window, std::string_view text) {
  focus(window);
  for (const char character : text) {
    // Checked a character at a time, so the characters before a rejected one have already been
    // typed.
    if (character < ' ' || character > '~') throw std::invalid_argument("only printable ASCII can be typed");
    pressKey(static_cast<unsigned long>(character));  // Latin-1 keysyms are the characters
  }
}

void XClient::pressReturn(WindowId window) {
  focus(window);
  pressKey(XK_Return);
}

void XClient::close(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW, the request a window manager sends when a
  // window's close control is used.
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  settle();
}

kit::CairoSurfaceHandle XClient::capture(WindowId window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return nullptr;
  std::unique_ptr<XImage, XImageRelease> image(
      XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
  // Only 32 bits per pixel can be copied straight into an RGB24 surface; any other depth, or a
  // failed read, gives null.
  if (!image || image->bits_per_pixel != 32) return nullptr;
  // A 24-bit TrueColor image in 32-bit pixels is Cairo's RGB24 on this little-endian machine.
  kit::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Cairo needs a flush before its pixels are written directly and mark_dirty once they have been.
  cairo_surface_flush(surface.get());
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Copied row by row because the XImage and the surface may use different row lengths; each row
  // copies the width times 4 bytes.
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(pixels + std::ptrdiff_t(y) * stride, image->data + std::ptrdiff_t(y) * image->bytes_per_line,
                std::size_t(image->width) * 4);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

kit::Data XClient::capturePng(WindowId window) {
  const kit::CairoSurfaceHandle surface = capture(window);
  return surface ? kit::encodePng(surface.get()) : kit::Data();
}

void XClient::focus(WindowId window) {
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  settle();
}

void XClient::pressKey(unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  // A keycode of 0 means the keyboard map has no key for this keysym.
  if (code == 0) throw std::invalid_argument("the display's keyboard has no key for this character");
  // Shifted characters come from the key's second level.
  const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  settle();
}

void XClient::settle() {
  // XSync waits until the server has handled every request sent so far, so the pause starts once
  // the input has reached the server.
  XSync(display_, False);
  std::this_thread::sleep_for(kInputPause);
}

}  // namespace e2e

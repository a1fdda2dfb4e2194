#include "kit/host/HeadlessHost.h"

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/host/FrameRenderer.h"
#include "kit/ui/Window.h"

namespace kit {

HeadlessHost::HeadlessHost(Size size, double scale) : size_(size), scale_(scale) {
  Device::setScreenSize(size.width, size.height);
  Device::setScreenScale(scale);
  window_ = std::make_shared<Window>(Rect{{0, 0}, size});
  window_->makeKeyAndVisible();
  canvas_ = std::make_unique<Canvas>(size, scale);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::touchBegan(Point location, int finger) { window_->sendTouch(finger, TouchPhase::began, location); }

void HeadlessHost::touchMoved(Point location, int finger) { window_->sendTouch(finger, TouchPhase::moved, location); }

void HeadlessHost::touchEnded(Point location, int finger) { window_->sendTouch(finger, TouchPhase::ended, location); }

void HeadlessHost::touchCancelled(Point location, int finger) {
  window_->sendTouch(finger, TouchPhase::cancelled, location);
}

void HeadlessHost::insertText(const std::string& text) { window_->sendText(text); }

void HeadlessHost::pressReturn() { window_->sendReturn(); }

void HeadlessHost::pressBackspace() { window_->sendBackspace(); }

bool HeadlessHost::drawFrameIfNeeded() {
  if (!window_->needsFrame()) return false;
  kit::drawFrame(*window_, *canvas_);
  return true;
}

Canvas& HeadlessHost::drawFrame() {
  kit::drawFrame(*window_, *canvas_);
  return *canvas_;
}

Data HeadlessHost::pngData() { return drawFrame().pngData(); }

bool HeadlessHost::writePng(const std::string& path) { return drawFrame().writePng(path); }

}  // namespace kit

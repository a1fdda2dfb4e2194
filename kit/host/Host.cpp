/*
 * Owns the key window and the bitmap it is drawn into, and forwards input to the window at point
 * coordinates. It draws frames on demand or when the window reports that one is due. Every draw
 * path goes through drawFrame, which counts the frame and notifies the observer.
 */
#include "kit/host/Host.h"

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/host/FrameRenderer.h"
#include "kit/ui/Window.h"

namespace kit {

Host::Host(Size size, double scale) : size_(size), scale_(scale) {
  Device::setScreenSize(size.width, size.height);
  Device::setScreenScale(scale);
  window_ = std::make_shared<Window>(Rect{{0, 0}, size});
  window_->makeKeyAndVisible();
  canvas_ = std::make_unique<Canvas>(size, scale);
}

Host::~Host() = default;

void Host::drawFramesIn(const std::optional<BorrowedPixels>& pixels) {
  // The old canvas is replaced, and the whole window is marked for redraw because the new pixels
  // hold nothing of the last frame.
  canvas_ = pixels ? std::make_unique<Canvas>(size_, scale_, *pixels) : std::make_unique<Canvas>(size_, scale_);
  window_->setNeedsDisplayInWindow();
}

void Host::touchBegan(Point location, int finger) { window_->sendTouch(finger, TouchPhase::began, location); }

void Host::touchMoved(Point location, int finger) { window_->sendTouch(finger, TouchPhase::moved, location); }

void Host::touchEnded(Point location, int finger) { window_->sendTouch(finger, TouchPhase::ended, location); }

void Host::touchCancelled(Point location, int finger) { window_->sendTouch(finger, TouchPhase::cancelled, location); }

void Host::insertText(const std::string& text) { window_->sendText(text); }

void Host::pressReturn() { window_->sendReturn(); }

void Host::pressBackspace() { window_->sendBackspace(); }

bool Host::drawFrameIfNeeded() {
  // The window decides; an idle window returns here without any drawing.
  if (!window_->needsFrame()) return false;
  drawFrame();
  return true;
}

Canvas& Host::drawFrame() {
  kit::drawFrame(*window_, *canvas_);
  ++framesDrawn_;
  // A copy: the observer may stop itself.
  if (auto observer = frameObserver_) observer();
  return *canvas_;
}

Data Host::pngData() { return drawFrame().pngData(); }

Result<void> Host::writePng(const std::string& path) { return drawFrame().writePng(path); }

}  // namespace kit

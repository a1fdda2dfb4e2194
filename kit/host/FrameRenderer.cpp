/*
 * Lays out, clears to black, draws the view tree at the run loop's current time, and reports
 * whether an animation continues.
 */
#include "kit/host/FrameRenderer.h"

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/ViewRenderer.h"
#include "kit/ui/Window.h"

namespace kit {

void drawFrame(Window& window, Canvas& canvas) {
  window.performLayout();
  canvas.clear(Color::blackColor());
  bool animating = renderView(window, canvas, RunLoop::main().now());
  window.didDrawFrame(animating);
}

}  // namespace kit

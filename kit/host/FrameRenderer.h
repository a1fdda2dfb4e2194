#pragma once

namespace kit {

class Canvas;
class Window;

// Draws one frame of a window into a canvas of the window's size: pending layout first, then the
// view tree as it appears now on the main run loop's clock, over black. Every host draws through
// this, so a screenshot shows what the desktop window shows. Tells the window whether another
// frame is due (an animation still running).
void drawFrame(Window& window, Canvas& canvas);

}  // namespace kit

#pragma once

namespace kit {

class Canvas;
class View;

// Draws a view and its subviews as they appear at `time` (run-loop clock): position,
// transform, alpha, shadow, background, corner radius, clipping, the view's own content, the
// subviews, then the border. Hidden views are skipped. Answers whether an animation in the tree
// is still running, so the caller draws another frame.
bool renderView(View& view, Canvas& canvas, double time);

}  // namespace kit

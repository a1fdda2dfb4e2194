#include "kit/ui/ViewRenderer.h"

#include "kit/gfx/Canvas.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewAnimationState.h"

namespace kit {
namespace {

constexpr double invisibleAlpha = 0.01;

void fillLayer(Canvas& canvas, const Rect& rect, double radius, Color color) {
  if (radius > 0) {
    canvas.fillRoundedRect(rect, radius, color);
  } else {
    canvas.fillRect(rect, color);
  }
}

// The view's background, its own drawing and its subviews (clipped to it when it clips), and
// its border; answers whether a subview animates.
bool drawLayerContents(View& view, const ViewPresentation& shown, Canvas& canvas, double time) {
  const Size size = shown.bounds.size;
  const Rect layer{0, 0, size.width, size.height};
  const double radius = view.cornerRadius();
  if (!shown.backgroundColor.isClear()) fillLayer(canvas, layer, radius, shown.backgroundColor);

  bool animating = false;
  canvas.save();
  if (view.clipsToBounds()) {
    if (radius > 0) {
      canvas.clipToRoundedRect(layer, radius);
    } else {
      canvas.clipToRect(layer);
    }
  }
  canvas.translate(-shown.bounds.x(), -shown.bounds.y());
  view.draw(canvas);
  for (const auto& subview : view.subviews()) animating = renderView(*subview, canvas, time) || animating;
  canvas.restore();

  if (view.borderWidth() > 0) {
    double inset = view.borderWidth() / 2;
    Rect edge = layer.insetBy(inset, inset);
    if (radius > 0) {
      canvas.strokeRoundedRect(edge, radius - inset, view.borderColor(), view.borderWidth());
    } else {
      canvas.strokeRect(edge, view.borderColor(), view.borderWidth());
    }
  }
  return animating;
}

}  // namespace

bool renderView(View& view, Canvas& canvas, double time) {
  bool animating = view.pruneAnimations(time);
  if (view.isHidden()) return animating;
  ViewPresentation shown = view.presentation(time);
  if (shown.alpha < invisibleAlpha) return animating;

  canvas.save();
  canvas.translate(shown.center.x, shown.center.y);
  if (!shown.transform.isIdentity()) canvas.concat(shown.transform);
  Size size = shown.bounds.size;
  canvas.translate(-size.width / 2, -size.height / 2);
  if (shown.alpha < 1) canvas.setAlpha(shown.alpha);

  if (view.shadowOpacity() > 0) {
    Color shadow = view.shadowColor();
    canvas.setShadow(view.shadowOffset(), view.shadowRadius(), shadow.withAlpha(shadow.alpha * view.shadowOpacity()));
    // As a layer's, the shadow follows all the view shows: a clear view casts the shadow of its
    // image, text and subviews.
    canvas.drawLayer([&] { animating = drawLayerContents(view, shown, canvas, time) || animating; });
  } else {
    // Without a shadow no layer is needed: the contents draw straight onto the canvas.
    animating = drawLayerContents(view, shown, canvas, time) || animating;
  }
  canvas.restore();
  return animating;
}

}  // namespace kit

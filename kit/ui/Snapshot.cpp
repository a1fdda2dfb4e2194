#include "kit/ui/Snapshot.h"

#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ViewRenderer.h"

namespace kit {

std::shared_ptr<Image> snapshotImage(View& view) {
  Size size = view.bounds().size;
  Canvas canvas(size, Device::screenScale());
  // The renderer places a view by its centre in its superview: undo that, so it lands at the origin.
  Point center = view.center();
  canvas.translate(size.width / 2 - center.x, size.height / 2 - center.y);
  renderView(view, canvas, RunLoop::main().now());
  return canvas.snapshot();
}

std::shared_ptr<ImageView> snapshotView(View& view) {
  auto snapshot = std::make_shared<ImageView>(snapshotImage(view));
  snapshot->setFrame(view.frame());
  return snapshot;
}

}  // namespace kit

#include "widgets/Alpha.h"

#include "kit/gfx/Image.h"
#include "kit/ui/NavigationBar.h"

namespace {

// Marks the layer among the bar's subviews.
class AlphaOverlay : public kit::View {
 public:
  AlphaOverlay() { setUserInteractionEnabled(false); }
};

// The kit's bar already reaches under the status bar, so the layer, which must cover both,
// fills the bar.
kit::Rect overlayFrame(const kit::View& bar) { return {0, 0, bar.bounds().width(), bar.bounds().height()}; }

}  // namespace

std::shared_ptr<kit::View> Alpha::overlay(const kit::NavigationBar& bar) {
  for (const auto& subview : bar.subviews()) {
    if (std::dynamic_pointer_cast<AlphaOverlay>(subview)) return subview;
  }
  return nullptr;
}

void Alpha::setBackGroundAlphaColor(kit::NavigationBar& bar, kit::Color color) {
  std::shared_ptr<kit::View> layer = overlay(bar);
  if (!layer) {
    bar.setBackgroundImage(kit::Image::filled(kit::Color::clearColor(), {1, 1}, 1));
    layer = std::make_shared<AlphaOverlay>();
    layer->setFrame(overlayFrame(bar));
    std::weak_ptr<kit::View> weakLayer = layer;
    bar.addFrameObserver(layer.get(), [weakLayer](kit::View& resized) {
      if (auto shown = weakLayer.lock()) shown->setFrame(overlayFrame(resized));
    });
    bar.insertSubview(layer, 0);
  }
  layer->setBackgroundColor(color);
}

void Alpha::reset(kit::NavigationBar& bar) {
  bar.setBackgroundImage(nullptr);
  if (std::shared_ptr<kit::View> layer = overlay(bar)) {
    bar.removeFrameObserver(layer.get());
    layer->removeFromSuperview();
  }
}

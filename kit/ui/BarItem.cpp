/*
 * The setters store the new value and call changed(), so that observing bars redraw the item.
 * Title and enabled skip unchanged values; image, rendering mode and title attributes always
 * notify. renderedImage() draws a tinted copy of an image with cairo, using the image's alpha as a
 * mask.
 */
#include "kit/ui/BarItem.h"

#include <cairo.h>

#include "kit/gfx/Image.h"

namespace kit {

void BarItem::setTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  changed();
}

void BarItem::setImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  changed();
}

void BarItem::setImageRenderingMode(ImageRenderingMode mode) {
  renderingMode_ = mode;
  changed();
}

void BarItem::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void BarItem::setTitleTextAttributes(TitleTextAttributes attributes, ControlState state) {
  // Any state with the selected bit sets the selected attributes; every other state overwrites the
  // normal ones.
  if (state & ControlState::selected) {
    selectedAttributes_ = std::move(attributes);
  } else {
    normalAttributes_ = std::move(attributes);
  }
  changed();
}

TitleTextAttributes BarItem::titleTextAttributes(ControlState state) const {
  // A selected state without its own attributes falls back to the normal ones.
  if ((state & ControlState::selected) && selectedAttributes_) return *selectedAttributes_;
  return normalAttributes_;
}

std::shared_ptr<Image> BarItem::renderedImage(const std::shared_ptr<Image>& image, Color tint) const {
  // A null image, or one in alwaysOriginal mode, is returned untouched; automatic and
  // alwaysTemplate are tinted.
  if (!image || renderingMode_ == ImageRenderingMode::alwaysOriginal) return image;
  // The image's alpha as a mask over the tint: its shape in the bar's colour.
  CairoSurfaceHandle surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->pixelWidth(), image->pixelHeight()));
  // If the surface cannot be created, the untinted image is returned.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return image;
  {
    // The inner scope destroys the context before the surface is flushed and adopted.
    CairoContextHandle context(cairo_create(surface.get()));
    // Colour channels are divided by 255 (so red 255 becomes 1.0), while alpha is passed as it is.
    cairo_set_source_rgba(context.get(), tint.red / 255, tint.green / 255, tint.blue / 255, tint.alpha);
    cairo_mask_surface(context.get(), image->surface(), 0, 0);
  }
  cairo_surface_flush(surface.get());
  auto tinted = Image::adopt(std::move(surface), image->scale());
  // If adopting the surface fails, the original image is returned.
  return tinted ? tinted : image;
}

}  // namespace kit

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/Control.h"

namespace kit {
class Button;
class ImageView;
class Label;
class View;
}  // namespace kit

// Views made with the application's defaults and added to a parent (none: just made).
class ViewFactory {
 public:
  static std::shared_ptr<kit::Label> createLabel(const std::shared_ptr<kit::View>& parent, const kit::Value& text,
                                                 kit::Rect frame, int fontSize, bool bold, int alignment, int lines,
                                                 int tag, std::optional<kit::Color> color);
  static std::shared_ptr<kit::ImageView> createImageView(const std::shared_ptr<kit::View>& parent,
                                                         const std::string& name, kit::Rect frame);
  // Shows the image at `path` (a server image path or a full URL) through the shared image
  // loader, and the placeholder ("_placeholder" when none is named) until it arrives.
  static std::shared_ptr<kit::ImageView> createImagePath(const std::shared_ptr<kit::View>& parent,
                                                         const kit::Value& path,
                                                         const std::optional<std::string>& placeholder,
                                                         kit::Rect frame, bool radius);
  static std::shared_ptr<kit::Button> createButton(const std::shared_ptr<kit::View>& parent, const std::string& title,
                                                   const std::string& image, int kind, kit::Rect frame,
                                                   kit::Control::Action action, int tag,
                                                   std::optional<kit::Color> color, float fontSize);
  static void setLabel(const std::shared_ptr<kit::Label>& label, unsigned count);

 private:
  ViewFactory() = delete;
};

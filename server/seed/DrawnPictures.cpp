/*
 * Helpers shared by the demo picture drawers: placing text in a box on a canvas, taking the canvas
 * as a JPEG, and writing a drawn picture under its media key only when the folder lacks it.
 */
#include "server/seed/DrawnPictures.h"

#include <filesystem>
#include <string_view>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "server/SchoolError.h"
#include "server/media/MediaFolder.h"

namespace school {
namespace {

kit::TextLayout layoutOf(const std::string& text, kit::Font font, kit::Color color, kit::TextAlignment alignment) {
  kit::TextLayout layout(text, font);
  layout.setColor(color);
  layout.setAlignment(alignment);
  return layout;
}

}  // namespace

void DrawnPictures::drawText(kit::Canvas& canvas, const std::string& text, kit::Font font, kit::Color color,
                             kit::Rect box, kit::TextAlignment alignment) {
  canvas.drawText(layoutOf(text, font, color, alignment), box);
}

void DrawnPictures::drawCentredText(kit::Canvas& canvas, const std::string& text, kit::Font font, kit::Color color,
                                    kit::Rect box) {
  const kit::TextLayout layout = layoutOf(text, font, color, kit::TextAlignment::center);
  // Measures the text's height at the box's width, then moves it down by half the spare height;
  // text 40 high in a box 100 high starts 30 below the box's top.
  const kit::Size size = layout.measure({box.size.width, 0});
  canvas.drawText(layout,
                  {{box.origin.x, box.origin.y + (box.size.height - size.height) / 2}, {box.size.width, size.height}});
}

kit::Data DrawnPictures::jpeg(kit::Canvas& canvas, double quality) {
  const auto image = canvas.snapshot();
  // An empty result, when no snapshot could be taken, is what drawIfMissing treats as a failure.
  return image ? image->jpegData(quality) : kit::Data();
}

kit::Result<void> DrawnPictures::drawIfMissing(MediaFolder& media, const std::string& key,
                                               const std::function<kit::Data()>& draw) {
  const auto path = media.pathOf(key);
  // An existing file counts as success without drawing; a key the folder gives no path for is
  // still drawn and written.
  if (path && std::filesystem::exists(*path)) return {};
  const kit::Data jpeg = draw();
  if (jpeg.empty()) return kit::failure(schoolError("the picture " + key + " could not be drawn"));
  return media.write(key, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
}

}  // namespace school

/*
 * Checks that every table emoji renders with colour glyphs. Each emoji is drawn in black into a
 * small canvas, and the test counts pixels whose channels differ widely, which black or grey ink
 * cannot produce.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/TextLayout.h"
#include "services/chatkit/EmojiTable.h"

namespace services {
namespace {

// Pixels whose channels differ clearly: ink of a colour font, never of black or grey text.
int colouredPixels(kit::Canvas& canvas) {
  int count = 0;
  for (int y = 0; y < canvas.pixelHeight(); ++y) {
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
      const kit::Color c = canvas.pixel(x, y);
      const double spread = std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
      // A pixel counts only when it is mostly opaque and its channels spread by more than 60.
      count += c.alpha > 0.5 && spread > 60;
    }
  }
  return count;
}

TEST(EmojiDrawingTest, EveryEmojiOfTheTableDrawsInColour) {
  for (const EmojiEntry& entry : emojiTable()) {
    kit::Canvas canvas({40, 40});
    kit::TextLayout layout(std::string(entry.emoji), kit::Font::system(28));
    layout.setColor(kit::Color::blackColor());
    layout.draw(canvas, {0, 0, 40, 40});
    EXPECT_GT(colouredPixels(canvas), 50) << entry.code;
  }
}

}  // namespace
}  // namespace services

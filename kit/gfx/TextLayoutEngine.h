#pragma once

#include <pango/pango.h>

#include <climits>
#include <vector>

#include "kit/gfx/GObjectHandle.h"
#include "kit/gfx/TextLayout.h"

namespace kit {

// The Pango layout behind a TextLayout. It lays the text out once per width without a line
// limit, remembers where each line ends, and from that decides how many lines a size allows;
// it ellipsizes only when lines are cut, and does no work when asked the same again.
class TextLayout::Engine {
 public:
  struct Placement {
    int lines = 0;     // lines shown
    bool cut = false;  // the layout holds more lines than are shown
    Size size;         // of the shown lines
    double firstBaseline = 0;
  };

  Engine();
  void invalidate() { contentDirty_ = true; }
  // Width and height of 0 or less (or infinite) are unbounded.
  const Placement& place(const TextLayout& owner, double width, double maxHeight);
  // The last placement while the content is unchanged, else one without limits.
  const Placement& current(const TextLayout& owner);
  PangoLayout* layout() const { return layout_.get(); }

 private:
  void applyContent(const TextLayout& owner);
  void layOutFreely(int width);
  void truncate(const TextLayout& owner, int lines);
  void measurePlacement(int lines);

  GObjectHandle<PangoLayout> layout_;
  bool contentDirty_ = true;
  int freeWidth_ = INT_MIN;       // the width lineBottoms_ belong to
  std::vector<int> lineBottoms_;  // Pango units, laid out without a limit
  bool ellipsized_ = false;
  int placedWidth_ = INT_MIN;
  int placedLines_ = -1;
  Placement placement_;
};

}  // namespace kit

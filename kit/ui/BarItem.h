#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/ui/BarItemObservers.h"
#include "kit/ui/Control.h"

namespace kit {

class Image;

// How a bar draws an item's images: automatic and alwaysTemplate draw the image's shape in the
// bar's tint (bars tint by default); alwaysOriginal draws the pixels as they are.
enum class ImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

// How an item's title is drawn; what is left empty comes from the bar.
struct TitleTextAttributes {
  std::optional<Font> font;
  std::optional<Color> color;
  friend bool operator==(const TitleTextAttributes&, const TitleTextAttributes&) = default;
};

// What navigation-bar buttons and tab-bar items share: a title, an image, an enabled flag, a tag
// and title attributes per state. The bars showing an item redraw it when any of these change.
class BarItem {
 public:
  BarItem() = default;
  virtual ~BarItem() = default;
  BarItem(const BarItem&) = delete;
  BarItem& operator=(const BarItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image);
  ImageRenderingMode imageRenderingMode() const { return renderingMode_; }
  void setImageRenderingMode(ImageRenderingMode mode);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Normal and selected states are kept; a state without its own attributes uses the normal one.
  void setTitleTextAttributes(TitleTextAttributes attributes, ControlState state = ControlState::normal);
  TitleTextAttributes titleTextAttributes(ControlState state = ControlState::normal) const;

  // `image` as a bar draws it for this item: as it is, or its shape filled with `tint`.
  std::shared_ptr<Image> renderedImage(const std::shared_ptr<Image>& image, Color tint) const;

  // Kit-internal: bars showing the item.
  BarItemObservers& observers() { return observers_; }

 protected:
  void changed() const { observers_.notify(); }

 private:
  std::string title_;
  std::shared_ptr<Image> image_;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::automatic;
  bool enabled_ = true;
  int tag_ = 0;
  TitleTextAttributes normalAttributes_;
  std::optional<TitleTextAttributes> selectedAttributes_;
  BarItemObservers observers_;
};

}  // namespace kit

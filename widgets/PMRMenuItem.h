#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Value.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"

// One row of the popup menu: an optional icon and a title. Only a row that shows itself
// selected can be tapped.
class PMRMenuItem {
 public:
  // Target-action: bind the target weakly (kit::bindWeak), so a gone target gets nothing.
  using Action = std::function<void(PMRMenuItem& item)>;

  // A tappable row without action.
  static std::shared_ptr<PMRMenuItem> menuItem(std::string title, std::shared_ptr<kit::Image> image, long tag,
                                               kit::Value userInfo);
  // Tappable when there is an action.
  static std::shared_ptr<PMRMenuItem> menuItem(std::string title, std::shared_ptr<kit::Image> image, Action action);
  // A row that cannot be tapped.
  static std::shared_ptr<PMRMenuItem> menuTitle(std::string title, std::shared_ptr<kit::Image> image);

  PMRMenuItem(std::string title, std::shared_ptr<kit::Image> image, long tag, kit::Value userInfo, Action action);

  // Runs the action, if any, with this item.
  void performAction();
  bool enabled() const { return showSelected; }
  std::string description() const;

  std::string title;
  std::shared_ptr<kit::Image> image;
  long tag = 0;
  kit::Value userInfo;
  std::optional<kit::Font> titleFont;  // none: the menu's font
  kit::TextAlignment alignment = kit::TextAlignment::center;
  std::optional<kit::Color> foreColor;  // none: white
  Action action;
  bool showSelected = false;
};

#pragma once

#include <memory>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class View;
}  // namespace kit

// The look the settings and more lists share: white rows over a light grey plain table without
// separators.
class AccountRows {
 public:
  static constexpr kit::Color backgroundColor = kit::Color::rgb(243, 243, 243);
  static constexpr kit::Color titleColor = kit::Color::rgb(88, 88, 88);

  // The list's table, added to `parent`, with `screen` as its data source and delegate.
  template <class Screen>
  static std::shared_ptr<kit::TableView> makeTable(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                                   const std::shared_ptr<Screen>& screen) {
    return makeTable(parent, frame, std::weak_ptr<kit::TableViewDataSource>(screen),
                     std::weak_ptr<kit::TableViewDelegate>(screen));
  }
  static std::shared_ptr<kit::TableView> makeTable(const std::shared_ptr<kit::View>& parent, kit::Rect frame,
                                                   std::weak_ptr<kit::TableViewDataSource> dataSource,
                                                   std::weak_ptr<kit::TableViewDelegate> delegate);
  // A row's cell as the lists show it: clear, with white content.
  static void styleCell(kit::TableViewCell& cell);

 private:
  AccountRows() = delete;
};

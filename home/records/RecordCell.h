#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/Color.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class Button;
class View;
}  // namespace kit

// A reused card of a list of the user's own records: its delete button reports the row the cell
// shows now.
class RecordCell : public kit::TableViewCell {
 public:
  using DeleteAction = std::function<void(int row)>;
  static constexpr const char* reuseIdentifier = "RecordCell";

  RecordCell();

  // The row the cell shows from now on, and what its delete button runs; the button carries the
  // row as its tag.
  void setRow(int row, DeleteAction onDelete);

 protected:
  // The card's delete button ("blue_del" beside `title`, 13 points), added to `parent`.
  std::shared_ptr<kit::Button> addDeleteButton(const std::shared_ptr<kit::View>& parent, const std::string& title,
                                               std::optional<kit::Color> titleColor);

 private:
  struct Target {
    int row = 0;
    DeleteAction onDelete;
  };

  std::shared_ptr<Target> target_ = std::make_shared<Target>();
  std::shared_ptr<kit::Button> deleteButton_;
};

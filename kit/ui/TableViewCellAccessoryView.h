#pragma once

#include "kit/ui/View.h"

namespace kit {

enum class TableViewCellAccessoryType { none, disclosureIndicator, checkmark };

// The standard mark at the right of a cell: a grey chevron or a checkmark in the tint colour.
class TableViewCellAccessoryView : public View {
 public:
  explicit TableViewCellAccessoryView(TableViewCellAccessoryType type);

  TableViewCellAccessoryType type() const { return type_; }
  // The mark's own size; none has no size.
  static Size sizeFor(TableViewCellAccessoryType type);

  void draw(Canvas& canvas) override;

 private:
  TableViewCellAccessoryType type_;
};

}  // namespace kit

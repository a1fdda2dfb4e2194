#pragma once

#include <memory>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {

class TableLayout;
class TableView;
class View;

// The header and footer views of a table's sections in view: the delegate's views, else views
// of the data source's titles. Each is asked for once as its section comes into view. In the
// plain style the headers lie over the rows, the topmost pinned to the top of the visible area
// until the end of its section pushes it up.
class TableSectionViews {
 public:
  explicit TableSectionViews(TableView& table) : table_(table) {}

  // Shows the views of the sections in `visible` and lets go of the others; answers whether a
  // view was added or raised.
  bool tile(const TableLayout& layout, const Rect& visible);
  void removeAll();
  void removeSection(int section);
  std::shared_ptr<View> view(int section, bool footer) const;

 private:
  struct Entry {
    int section;
    bool footer;
    std::shared_ptr<View> view;  // null when the section has none
  };

  std::shared_ptr<View> make(int section, bool footer);
  static void remove(const Entry& entry);

  TableView& table_;
  std::vector<Entry> entries_;
};

}  // namespace kit

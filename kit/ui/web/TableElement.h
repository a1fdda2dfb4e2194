#pragma once

// The engine's element headers build only on its main header.
#include <litehtml/litehtml.h>

#include <litehtml/el_table.h>

namespace kit::web {

// A table that shares the room its set width leaves over its columns as browsers do: in
// proportion to what each column's content asks for, equally when they ask alike. (The engine
// gives it all to the last column when no column's content can wrap.) Only tables whose columns
// all have an automatic width are concerned; the rest lay out as the engine has them.
class TableElement final : public litehtml::el_table {
 public:
  using el_table::el_table;

  int render(int x, int y, int max_width, bool second_pass = false) override;

 private:
  // Sets each column to its share of the table's width when that differs from what the engine
  // gave; answers whether it did.
  bool shareSpareWidth();
  void releaseColumnWidths();

  bool columnWidthsSet_ = false;
};

}  // namespace kit::web

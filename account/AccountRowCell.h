#pragma once

#include <string>

#include "kit/ui/TableViewCell.h"

// A row of the more tab's and the settings' lists, styled as those lists show their rows, with
// the measures its views are placed by, taken when it is made.
class AccountRowCell : public kit::TableViewCell {
 protected:
  AccountRowCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  const double width_;
  const double listRowHeight_;
  // A narrow screen has lower rows, and their views sit a little higher.
  const bool narrow_;
};

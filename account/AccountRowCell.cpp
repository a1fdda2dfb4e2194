#include "account/AccountRowCell.h"

#include <utility>

#include "account/AccountRows.h"
#include "account/PasswordForm.h"
#include "kit/foundation/Device.h"

AccountRowCell::AccountRowCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)),
      width_(kit::Device::screenWidth()),
      listRowHeight_(PasswordForm::rowHeight()),
      narrow_(PasswordForm::isNarrowScreen()) {
  AccountRows::styleCell(*this);
}

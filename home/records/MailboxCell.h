#pragma once

#include <memory>

#include "home/records/MailboxRow.h"
#include "home/records/RecordCell.h"

namespace kit {
class ImageView;
class Label;
class View;
}  // namespace kit

// A letter of the principal's mailbox, laid out by MailboxRow.
class MailboxCell : public RecordCell {
 public:
  MailboxCell();

  void show(const Letter& letter, const MailboxRow::Layout& layout);

 private:
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> content_;
  std::shared_ptr<kit::Label> date_;
  std::shared_ptr<kit::Button> delete_;
  std::shared_ptr<kit::ImageView> replyLine_;
  std::shared_ptr<kit::Label> replyHeading_;
  std::shared_ptr<kit::Label> reply_;
};

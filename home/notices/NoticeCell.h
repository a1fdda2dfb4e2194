/*
 * Declares the table cell for one notice, which keeps its subviews from construction and re-fills
 * them in show on each reuse. Its frames come from a NoticeRow::Layout.
 */
#pragma once

#include <memory>
#include <string>

#include "home/notices/NoticeRow.h"
#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// A notice of the notice list, laid out by NoticeRow.
class NoticeCell : public kit::TableViewCell {
 public:
  NoticeCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // `today` is "yyyy-MM-dd".
  void show(const NoticeModel& notice, const NoticeRow::Layout& layout, const std::string& today);

 private:
  // The badge image is the parent of day_ and month_.
  std::shared_ptr<kit::ImageView> badge_;
  std::shared_ptr<kit::Label> day_;
  std::shared_ptr<kit::Label> month_;
  std::shared_ptr<kit::Label> top_;
  std::shared_ptr<kit::Label> publisher_;
  std::shared_ptr<kit::Label> title_;
  std::shared_ptr<kit::Label> time_;
  std::shared_ptr<kit::ImageView> readMark_;
  std::shared_ptr<kit::Label> readState_;
  std::shared_ptr<kit::ImageView> timeline_;
  std::shared_ptr<kit::ImageView> footerLine_;
};

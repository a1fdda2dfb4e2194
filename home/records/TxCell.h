/*
 * Declares a reused reminder card whose subviews are all made in the constructor. The cell only
 * places and fills them when show is called with TxRow's layout.
 */
#pragma once

#include <memory>

#include "home/records/RecordCell.h"
#include "home/records/TxRow.h"

namespace kit {
class Button;
class ImageView;
class Label;
class View;
}  // namespace kit

// A timed reminder, laid out by TxRow.
class TxCell : public RecordCell {
 public:
  TxCell();

  // Sets every shown text, frame and hidden flag from the reminder, so nothing is left from the
  // row the cell showed before.
  void show(const Reminder& reminder, const TxRow::Layout& layout);

 private:
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> date_;
  std::shared_ptr<kit::Label> state_;
  std::shared_ptr<kit::ImageView> handledMark_;
  std::shared_ptr<kit::Label> handler_;
  std::shared_ptr<kit::Label> content_;
  std::shared_ptr<kit::ImageView> clock_;
  std::shared_ptr<kit::Label> time_;
  std::shared_ptr<kit::Button> delete_;
};

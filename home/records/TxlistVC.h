#pragma once

#include "home/records/RecordListVC.h"
#include "home/records/TxRow.h"
#include "widgets/RowLayoutCache.h"

// "定时提醒": the user's reminders for a time of day and whether a teacher has handled them; the
// bar's add button adds one.
class TxlistVC : public RecordListVC<Reminder> {
 public:
  TxlistVC();

 protected:
  void showRow(RecordCell& cell, const Reminder& record, int row) override;
  double rowHeight(const Reminder& record, int row) override;
  PmrApi::Call pageCall(int page) const override;
  std::vector<Reminder> readPage(const kit::Value& reply) const override;
  PmrApi::Call deleteCall(const std::string& id) const override;
  std::string deleteQuestion() const override;
  std::string deletedText(const kit::Value& reply) const override;
  void decorate() override;

 private:
  void clickAddRemind();
  const TxRow::Layout& rowLayout(const Reminder& record, int row);

  RowLayoutCache<TxRow::Layout> rowLayouts_;
};

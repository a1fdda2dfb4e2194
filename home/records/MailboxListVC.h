/*
 * Declares the principal's mailbox as a RecordListVC over Letter records. It supplies the page,
 * read and delete calls, the delete question and the toast text. It fills cells from MailboxRow
 * layouts kept in rowLayouts_, and decorate adds the bar's add button.
 */
#pragma once

#include "home/records/MailboxRow.h"
#include "home/records/RecordListVC.h"
#include "widgets/RowLayoutCache.h"

// "园长信箱": the user's letters to the principal with the answers; the bar's add button writes one.
class MailboxListVC : public RecordListVC<Letter> {
 public:
  MailboxListVC();

 protected:
  void showRow(RecordCell& cell, const Letter& record, int row) override;
  double rowHeight(const Letter& record, int row) override;
  PmrApi::Call pageCall(int page) const override;
  std::vector<Letter> readPage(const kit::Value& reply) const override;
  PmrApi::Call deleteCall(const std::string& id) const override;
  std::string deleteQuestion() const override;
  std::string deletedText(const kit::Value& reply) const override;
  void decorate() override;

 private:
  void clickadd();
  // The one layout that both showRow and rowHeight read, so a cell's contents and its row height
  // agree.
  const MailboxRow::Layout& rowLayout(const Letter& record, int row);

  RowLayoutCache<MailboxRow::Layout> rowLayouts_;
};

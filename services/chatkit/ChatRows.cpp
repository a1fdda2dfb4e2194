/*
 * Keeps a conversation's rows, oldest first, as time rows and message models, adding a time row
 * wherever needsTimeRow() finds a gap. append() compares each message against the stored mark.
 * prepend() measures a page on its own and then joins it to the rows already there.
 * removeMessageAt() drops a time row once it heads no message.
 */
#include "services/chatkit/ChatRows.h"

#include <iterator>

namespace services {

std::shared_ptr<MessageModel> ChatRows::modelAt(std::size_t index) const {
  if (index >= rows_.size()) return nullptr;
  const auto* model = std::get_if<std::shared_ptr<MessageModel>>(&rows_[index]);
  return model ? *model : nullptr;
}

std::optional<std::size_t> ChatRows::rowOfMessage(const std::string& messageId) const {
  // Searches from the newest row back, so recent messages are found first.
  for (std::size_t index = rows_.size(); index-- > 0;) {
    if (const auto model = modelAt(index); model && model->messageId() == messageId) return index;
  }
  return std::nullopt;
}

bool ChatRows::needsTimeRow(std::int64_t previous, std::int64_t next) {
  // The gap counts in either direction and must exceed three minutes: after 0, a message at 180000
  // shares the time row, while one at 180001 gets its own.
  return previous < 0 || next - previous > timeGapMilliseconds || previous - next > timeGapMilliseconds;
}

std::vector<std::size_t> ChatRows::append(const std::vector<std::shared_ptr<MessageModel>>& models) {
  std::vector<std::size_t> added;
  for (const auto& model : models) {
    const auto timestamp = model->message().timestamp;
    if (needsTimeRow(mark_, timestamp)) {
      added.push_back(rows_.size());
      rows_.emplace_back(TimeRow{timestamp});
    }
    added.push_back(rows_.size());
    rows_.emplace_back(model);
    mark_ = timestamp;
  }
  return added;
}

std::ptrdiff_t ChatRows::prepend(const std::vector<std::shared_ptr<MessageModel>>& models) {
  if (models.empty()) return 0;
  const auto sizeBefore = static_cast<std::ptrdiff_t>(rows_.size());
  std::vector<ChatRow> page;
  std::int64_t previous = noMark;
  for (const auto& model : models) {
    const auto timestamp = model->message().timestamp;
    // The page starts from no mark, so its first message always gets a time row.
    if (needsTimeRow(previous, timestamp)) page.emplace_back(TimeRow{timestamp});
    page.emplace_back(model);
    previous = timestamp;
  }
  // When a time row heads the rows, the old first message sits at index 1. If it lies within the
  // gap of the page's newest message, that time row is dropped.
  const auto firstModel = modelAt(1);
  if (!rows_.empty() && std::holds_alternative<TimeRow>(rows_.front()) && firstModel &&
      !needsTimeRow(previous, firstModel->message().timestamp)) {
    rows_.erase(rows_.begin());
  }
  // Into an empty list the page sets the mark to its newest time, so the next append compares
  // against it.
  if (rows_.empty()) mark_ = previous;
  rows_.insert(rows_.begin(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  return static_cast<std::ptrdiff_t>(rows_.size()) - sizeBefore;
}

std::vector<std::size_t> ChatRows::removeMessageAt(std::size_t index) {
  if (!modelAt(index)) return {};
  std::vector<std::size_t> removed{index};
  const bool lastRow = index + 1 == rows_.size();
  const bool followedByTimeRow = !lastRow && std::holds_alternative<TimeRow>(rows_[index + 1]);
  const bool timeRowAbove = index > 0 && std::holds_alternative<TimeRow>(rows_[index - 1]);
  // A time row above is kept while a message still follows under it. In [time, A, B], removing A
  // drops only A, but removing B drops B and the time row.
  if (timeRowAbove && (lastRow || followedByTimeRow)) removed.push_back(index - 1);
  // Erasing the higher index first leaves the lower one still valid.
  for (const auto row : removed) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  if (rows_.empty()) mark_ = noMark;
  return removed;
}

void ChatRows::clear() {
  rows_.clear();
  mark_ = noMark;
}

void ChatRows::remakeModels(const std::function<std::shared_ptr<MessageModel>(const Message& message)>& remake) {
  for (auto& row : rows_) {
    if (auto* model = std::get_if<std::shared_ptr<MessageModel>>(&row)) *model = remake((*model)->message());
  }
}

}  // namespace services

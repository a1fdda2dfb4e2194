#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "services/chatkit/MessageModel.h"

namespace services {

// A row above the messages that follow it, showing when they were sent.
struct TimeRow {
  std::int64_t timestamp = 0;  // milliseconds since 1970

  bool operator==(const TimeRow&) const = default;
};

using ChatRow = std::variant<TimeRow, std::shared_ptr<MessageModel>>;

// The rows of a conversation screen, oldest first: message rows, and a time row before the first
// message and wherever more than three minutes pass between two messages. The time-interval mark
// is the time of the newest message placed; -1 gives the next appended message a time row.
class ChatRows {
 public:
  static constexpr std::int64_t timeGapMilliseconds = 3 * 60 * 1000;
  static constexpr std::int64_t noMark = -1;

  const std::vector<ChatRow>& rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const ChatRow& operator[](std::size_t index) const { return rows_[index]; }
  // The model of a message row; nullptr for a time row or an index out of range.
  std::shared_ptr<MessageModel> modelAt(std::size_t index) const;
  std::optional<std::size_t> rowOfMessage(const std::string& messageId) const;

  std::int64_t timeIntervalMark() const { return mark_; }
  void setTimeIntervalMark(std::int64_t mark) { mark_ = mark; }

  // Newer messages at the end; answers the indices of the rows added.
  std::vector<std::size_t> append(const std::vector<std::shared_ptr<MessageModel>>& models);
  // An older page (oldest first) before the first row; answers how many rows the top grew by.
  // The time row that stood first goes when its message now follows closely on the page.
  std::ptrdiff_t prepend(const std::vector<std::shared_ptr<MessageModel>>& models);
  // Removes a message row, and the time row above it when that row now heads nothing; answers
  // the indices removed, highest first. An empty list clears the mark.
  std::vector<std::size_t> removeMessageAt(std::size_t index);
  void clear();
  // Every message row takes the model `remake` makes for its message; the time rows stay.
  void remakeModels(const std::function<std::shared_ptr<MessageModel>(const Message& message)>& remake);

 private:
  static bool needsTimeRow(std::int64_t previous, std::int64_t next);

  std::vector<ChatRow> rows_;
  std::int64_t mark_ = noMark;
};

}  // namespace services

/*
 * Keeps feedback as one JSON line per entry in a single file. add appends to the file and all
 * reads it back whole. Both take the same mutex, so an append and a read never overlap.
 */
#include "server/home/FeedbackBook.h"

#include <fstream>
#include <system_error>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {

FeedbackBook::FeedbackBook(std::filesystem::path file) : file_(std::move(file)) {}

kit::Result<void> FeedbackBook::add(const Feedback& feedback) {
  const kit::Value line{{"account_id", feedback.accountId}, {"kindergarten_id", feedback.kindergartenId},
                        {"content", feedback.content},      {"tel", feedback.tel},
                        {"reslist", feedback.photoKeys},    {"addtime", feedback.addedAt}};
  const std::lock_guard lock(mutex_);
  // The file is opened in append mode on each call and is created if it is missing.
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line.dump() << '\n';
  out.flush();
  // The stream is checked after the flush, so a failure to open or to write is both reported.
  if (!out) return kit::failure(fileError("write", file_, std::make_error_code(std::errc::io_error)));
  return {};
}

std::vector<Feedback> FeedbackBook::all() const {
  const std::lock_guard lock(mutex_);
  std::vector<Feedback> entries;
  std::ifstream in(file_, std::ios::binary);
  // A missing file yields an empty list.
  for (std::string text; std::getline(in, text);) {
    // Parsed without exceptions, so malformed lines are skipped.
    const auto line = kit::Value::parse(text, nullptr, false);
    if (!line.is_object()) continue;
    Feedback entry;
    // Missing fields fall back to zero, empty texts or an empty list.
    entry.accountId = line.value("account_id", RecordId{0});
    entry.kindergartenId = line.value("kindergarten_id", RecordId{0});
    entry.content = line.value("content", "");
    entry.tel = line.value("tel", "");
    entry.photoKeys = line.value("reslist", std::vector<std::string>{});
    entry.addedAt = line.value("addtime", 0.0);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace school

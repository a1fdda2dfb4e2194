#include "server/schoolday/MailboxBook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/routing/PageSlice.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const kit::EntityDescription& letterEntity() {
  static const kit::EntityDescription description("Letter",
                                                  {{"id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"added_at", AttributeType::integer64},
                                                   {"reply", AttributeType::text}},
                                                  {{{"id"}}, {{"account_id"}}});
  return description;
}

const kit::EntityDescription& reminderEntity() {
  static const kit::EntityDescription description("Reminder",
                                                  {{"id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"content", AttributeType::text},
                                                   {"added_at", AttributeType::integer64},
                                                   {"remind_time", AttributeType::text},
                                                   {"state", AttributeType::integer32},
                                                   {"confirm_acc_name", AttributeType::text}},
                                                  {{{"id"}}, {{"account_id"}}});
  return description;
}

void fill(kit::Row& row, const Letter& letter) {
  row.setInteger("id", letter.id);
  row.setInteger("account_id", letter.accountId);
  row.setText("content", letter.content);
  row.setInteger("added_at", wholeSeconds(letter.addedAt));
  row.setText("reply", letter.reply);
}

void fill(kit::Row& row, const Reminder& reminder) {
  row.setInteger("id", reminder.id);
  row.setInteger("account_id", reminder.accountId);
  row.setText("content", reminder.content);
  row.setInteger("added_at", wholeSeconds(reminder.addedAt));
  row.setText("remind_time", reminder.remindTime);
  row.setInteger("state", reminder.state);
  row.setText("confirm_acc_name", reminder.confirmAccName);
}

kit::Value letterJson(const kit::Row& row, const kit::DateFormatter& format) {
  return {{"id", std::to_string(row.integer("id"))},
          {"content", row.text("content")},
          {"add_time", format.stringFromDate(static_cast<double>(row.integer("added_at")))},
          {"reply", row.text("reply")}};
}

// "remind_time" is due today: the day it was written, at its time of day.
kit::Value reminderJson(const kit::Row& row, const kit::DateFormatter& format) {
  const std::string addTime = format.stringFromDate(static_cast<double>(row.integer("added_at")));
  return {{"id", std::to_string(row.integer("id"))},
          {"content", row.text("content")},
          {"add_time", addTime},
          {"remind_time", addTime.substr(0, 10) + " " + row.text("remind_time") + ":00"},
          {"state", std::to_string(row.integer("state"))},
          {"confirm_acc_name", row.text("confirm_acc_name")}};
}

using ToJson = std::function<kit::Value(const kit::Row&, const kit::DateFormatter&)>;

OwnPage pageOf(kit::Store& store, const kit::EntityDescription& entity, RecordId accountId, long long page,
               const ToJson& toJson) {
  // A user writes a handful of these a month: reading them whole is cheap.
  const auto rows = store.fetch(kit::FetchRequest(entity).where({"account_id == %@", accountId}).sortBy("id", false));
  OwnPage result;
  const auto slice = PageSlice::of(rows.size(), page, MailboxBook::kPageSize);
  result.totalPages = slice.totalPages;
  const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
  for (auto index = slice.first; index < slice.last; ++index) result.rows.push_back(toJson(*rows[index], format));
  return result;
}

template <typename Record>
std::optional<RecordId> addTo(kit::Store& store, const kit::EntityDescription& entity, Record record) {
  record.id = nextId(store, entity);
  const auto row = store.insert(entity);
  fill(*row, record);
  if (store.save()) return record.id;
  store.deleteRow(row);  // an unsaved row must not ride on a later save
  return std::nullopt;
}

}  // namespace

std::vector<const kit::EntityDescription*> MailboxBook::tables() { return {&letterEntity(), &reminderEntity()}; }

MailboxBook::MailboxBook(SchoolDatabase& database) : database_(database) {}

MailboxBook::~MailboxBook() = default;

bool MailboxBook::isEmpty() const {
  return database_.read(
      [](kit::Store& store) { return store.count(letterEntity()) == 0 && store.count(reminderEntity()) == 0; });
}

bool MailboxBook::insert(const std::vector<Letter>& letters, const std::vector<Reminder>& reminders) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& letter : letters) {
      rows.push_back(store.insert(letterEntity()));
      fill(*rows.back(), letter);
    }
    for (const auto& reminder : reminders) {
      rows.push_back(store.insert(reminderEntity()));
      fill(*rows.back(), reminder);
    }
    if (store.save()) return true;
    for (const auto& row : rows) store.deleteRow(row);
    return false;
  });
}

OwnPage MailboxBook::letters(RecordId accountId, long long page) const {
  return database_.read([&](kit::Store& store) { return pageOf(store, letterEntity(), accountId, page, letterJson); });
}

OwnPage MailboxBook::reminders(RecordId accountId, long long page) const {
  return database_.read(
      [&](kit::Store& store) { return pageOf(store, reminderEntity(), accountId, page, reminderJson); });
}

std::optional<RecordId> MailboxBook::addLetter(Letter letter) {
  return database_.write([&](kit::Store& store) { return addTo(store, letterEntity(), std::move(letter)); });
}

std::optional<RecordId> MailboxBook::addReminder(Reminder reminder) {
  return database_.write([&](kit::Store& store) { return addTo(store, reminderEntity(), std::move(reminder)); });
}

Removal MailboxBook::removeLetter(RecordId id, RecordId accountId) { return remove(letterEntity(), id, accountId); }

Removal MailboxBook::removeReminder(RecordId id, RecordId accountId) { return remove(reminderEntity(), id, accountId); }

Removal MailboxBook::remove(const kit::EntityDescription& entity, RecordId id, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    const auto row = store.findFirst(entity, {"id == %@ and account_id == %@", id, accountId});
    if (!row) return Removal::notFound;
    store.deleteRow(row);
    if (store.save()) return Removal::removed;
    return Removal::failed;
  });
}

}  // namespace school

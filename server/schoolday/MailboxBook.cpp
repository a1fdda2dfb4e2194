/*
 * Keeps letters and reminders in two tables of the school database, each mapped by a RecordTable
 * that is built on first use. Reads go through database_.read and changes through database_.write,
 * and each hands a kit::Store to a lambda. A list fetches every row of one account newest first
 * and slices one page out of them. A removal matches a row by its id together with its account id,
 * so one account cannot remove another's record.
 */
#include "server/schoolday/MailboxBook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/routing/PageSlice.h"
#include "server/store/RecordTable.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const RecordTable<Letter>& letterTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  // Built on the first call and shared by every later one, mapping each Letter member to a column
  // of the Letter entity.
  static const RecordTable<Letter> table(
      "Letter",
      {integer("id", &Letter::id), integer("account_id", &Letter::accountId), text("content", &Letter::content),
       wholeSeconds("added_at", &Letter::addedAt), text("reply", &Letter::reply)},
      {{{"id"}}, {{"account_id"}}});
  return table;
}

const RecordTable<Reminder>& reminderTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds;
  static const RecordTable<Reminder> table(
      "Reminder",
      {integer("id", &Reminder::id), integer("account_id", &Reminder::accountId), text("content", &Reminder::content),
       wholeSeconds("added_at", &Reminder::addedAt), text("remind_time", &Reminder::remindTime),
       integer("state", &Reminder::state, AttributeType::integer32),
       text("confirm_acc_name", &Reminder::confirmAccName)},
      {{{"id"}}, {{"account_id"}}});
  return table;
}

kit::Value letterJson(const Letter& letter, const kit::DateFormatter& format) {
  return {{"id", std::to_string(letter.id)},
          {"content", letter.content},
          {"add_time", format.stringFromDate(letter.addedAt)},
          {"reply", letter.reply}};
}

// "remind_time" is due today: the day it was written, at its time of day.
kit::Value reminderJson(const Reminder& reminder, const kit::DateFormatter& format) {
  // The reminder's date is the first ten characters of add_time. For example, remindTime "08:30"
  // becomes that day followed by " 08:30:00".
  const std::string addTime = format.stringFromDate(reminder.addedAt);
  return {{"id", std::to_string(reminder.id)},
          {"content", reminder.content},
          {"add_time", addTime},
          {"remind_time", addTime.substr(0, 10) + " " + reminder.remindTime + ":00"},
          {"state", std::to_string(reminder.state)},
          {"confirm_acc_name", reminder.confirmAccName}};
}

// `toJson` writes a record with the date format it is given.
template <typename Record, typename ToJson>
OwnPage pageOf(kit::Store& store, const RecordTable<Record>& table, RecordId accountId, long long page, ToJson toJson) {
  // A user writes a handful of these a month: reading them whole is cheap.
  const auto rows =
      store.fetch(kit::FetchRequest(table.description()).where({"account_id == %@", accountId}).sortBy("id", false));
  OwnPage result;
  // PageSlice turns the row count and the page into the index range [first, last) and the total
  // page count.
  const auto slice = PageSlice::of(rows.size(), page, MailboxBook::kPageSize);
  result.totalPages = slice.totalPages;
  const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
  for (auto index = slice.first; index < slice.last; ++index) {
    result.rows.push_back(toJson(table.from(*rows[index]), format));
  }
  return result;
}

template <typename Record>
kit::Result<RecordId> addTo(kit::Store& store, const RecordTable<Record>& table, Record record) {
  // A failed insert is returned as it is; otherwise only the new record's id is kept.
  return KIT_TRY(insertWithNextId(store, table, std::move(record))).id;
}

}  // namespace

std::vector<const kit::EntityDescription*> MailboxBook::tables() {
  return {&letterTable().description(), &reminderTable().description()};
}

MailboxBook::MailboxBook(SchoolDatabase& database) : database_(database) {}

MailboxBook::~MailboxBook() = default;

bool MailboxBook::isEmpty() const {
  return database_.read([](kit::Store& store) {
    // The book counts as empty only when both tables hold no rows.
    return store.count(letterTable().description()) == 0 && store.count(reminderTable().description()) == 0;
  });
}

kit::Result<void> MailboxBook::insert(const std::vector<Letter>& letters, const std::vector<Reminder>& reminders) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& letter : letters) rows.push_back(letterTable().insert(store, letter));
    for (const auto& reminder : reminders) rows.push_back(reminderTable().insert(store, reminder));
    // Every row is created before the single save, so the letters and reminders are kept or
    // dropped together.
    return saveOrDrop(store, rows);
  });
}

OwnPage MailboxBook::letters(RecordId accountId, long long page) const {
  return database_.read([&](kit::Store& store) { return pageOf(store, letterTable(), accountId, page, letterJson); });
}

OwnPage MailboxBook::reminders(RecordId accountId, long long page) const {
  return database_.read(
      [&](kit::Store& store) { return pageOf(store, reminderTable(), accountId, page, reminderJson); });
}

kit::Result<RecordId> MailboxBook::addLetter(Letter letter) {
  return database_.write([&](kit::Store& store) { return addTo(store, letterTable(), std::move(letter)); });
}

kit::Result<RecordId> MailboxBook::addReminder(Reminder reminder) {
  return database_.write([&](kit::Store& store) { return addTo(store, reminderTable(), std::move(reminder)); });
}

Removal MailboxBook::removeLetter(RecordId id, RecordId accountId) {
  return remove(letterTable().description(), id, accountId);
}

Removal MailboxBook::removeReminder(RecordId id, RecordId accountId) {
  return remove(reminderTable().description(), id, accountId);
}

Removal MailboxBook::remove(const kit::EntityDescription& entity, RecordId id, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    const auto row = store.findFirst(entity, {"id == %@ and account_id == %@", id, accountId});
    // No row matching both the id and the account gives notFound, whether the record is missing or
    // belongs to someone else.
    if (!row) return Removal::notFound;
    store.deleteRow(row);
    // The row is deleted first, and the result depends on whether the save succeeds.
    if (store.save()) return Removal::removed;
    return Removal::failed;
  });
}

}  // namespace school

/*
 * Reads demo letters and reminders from a JSON seed file, dating each one from `now` by its
 * days_ago and time fields. read opens and parses the file, and seedFrom throws the value's
 * exception on a missing or mistyped field, which read turns into a failure. Ids count from 1
 * within each list.
 */
#include "server/schoolday/MailboxSeed.h"

#include <fstream>
#include <optional>
#include <string>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {
namespace {

constexpr double kMailboxSeedDay = 24 * 3600;

// Today less some days, at a time of day ("HH:mm"), in the service's time zone.
std::optional<double> dateOf(double now, const kit::Value& row) {
  const kit::DateFormatter day("yyyy-MM-dd");
  const kit::DateFormatter dayAndTime("yyyy-MM-dd HH:mm");
  // Takes the date text of now minus days_ago days, appends the time, and parses the result. For
  // example, days_ago 2 and time "07:45" give two days back at 07:45, and a time that does not
  // parse gives nothing.
  return dayAndTime.dateFromString(day.stringFromDate(now - row.at("days_ago").get<int>() * kMailboxSeedDay) + " " +
                                   row.at("time").get<std::string>());
}

// Throws the value's exception for a missing or mistyped field.
kit::Result<MailboxSeed> seedFrom(const kit::Value& json, double now) {
  MailboxSeed seed;
  RecordId id = 0;
  for (const auto& row : json.at("letters")) {
    Letter letter;
    letter.id = ++id;
    letter.accountId = row.at("account_id").get<RecordId>();
    letter.content = row.at("content").get<std::string>();
    const auto addedAt = dateOf(now, row);
    if (!addedAt) return kit::failure(schoolError("letter " + std::to_string(id) + " has a bad time"));
    letter.addedAt = *addedAt;
    letter.reply = row.value("reply", "");
    seed.letters.push_back(std::move(letter));
  }
  // Reminder ids start again from 1, apart from the letter ids.
  id = 0;
  for (const auto& row : json.at("reminders")) {
    Reminder reminder;
    reminder.id = ++id;
    reminder.accountId = row.at("account_id").get<RecordId>();
    reminder.content = row.at("content").get<std::string>();
    const auto addedAt = dateOf(now, row);
    if (!addedAt) return kit::failure(schoolError("reminder " + std::to_string(id) + " has a bad time"));
    reminder.addedAt = *addedAt;
    reminder.remindTime = row.at("remind_time").get<std::string>();
    // A reminder without "state" defaults to 1, which is not handled.
    reminder.state = row.value("state", 1);
    reminder.confirmAccName = row.value("confirm_acc_name", "");
    seed.reminders.push_back(std::move(reminder));
  }
  return seed;
}

}  // namespace

kit::Result<MailboxSeed> MailboxSeed::read(const std::filesystem::path& file, double now) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the mailbox seed file " + file.string()));
  // Anything that does not come out of parsing as a JSON object skips the try block and reaches
  // the last failure below.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  try {
    if (json.is_object()) return seedFrom(json, now);
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the mailbox seed file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return kit::failure(schoolError("the mailbox seed file " + file.string() + " is not a JSON object"));
}

}  // namespace school

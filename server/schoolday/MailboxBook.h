#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/schoolday/Mailbox.h"

namespace kit {
class EntityDescription;
class EntityDescription;
}  // namespace kit

namespace school {

class SchoolDatabase;

// One page of a user's own records, as the application lists them.
struct OwnPage {
  kit::Value rows = kit::Value::array();
  long long totalPages = 0;
};

enum class Removal { removed, notFound, failed };

// The letters to the principal and the timed reminders, each only ever read and removed by the
// account that wrote it.
class MailboxBook {
 public:
  static constexpr int kPageSize = 10;

  explicit MailboxBook(SchoolDatabase& database);
  ~MailboxBook();
  MailboxBook(const MailboxBook&) = delete;
  MailboxBook& operator=(const MailboxBook&) = delete;

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<Letter>& letters, const std::vector<Reminder>& reminders);

  // Newest first, page counted from 1.
  OwnPage letters(RecordId accountId, long long page) const;
  OwnPage reminders(RecordId accountId, long long page) const;
  // The new record's id, or why it could not be saved. The id given is ignored.
  kit::Result<RecordId> addLetter(Letter letter);
  kit::Result<RecordId> addReminder(Reminder reminder);
  // Only the writer's own record is removed; anyone else's is as good as absent.
  Removal removeLetter(RecordId id, RecordId accountId);
  Removal removeReminder(RecordId id, RecordId accountId);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  Removal remove(const kit::EntityDescription& entity, RecordId id, RecordId accountId);

  SchoolDatabase& database_;
};

}  // namespace school

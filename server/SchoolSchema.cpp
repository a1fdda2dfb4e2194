/*
 * Lists the numbered schema steps; each names the data file it applies to, or none, and the
 * function that makes that file's tables.
 */
#include "server/SchoolSchema.h"

#include "server/CircleBook.h"
#include "server/CourseBook.h"
#include "server/FriendBook.h"
#include "server/FriendRequestBook.h"
#include "server/GrowBook.h"
#include "server/LabelBook.h"
#include "server/MailboxBook.h"
#include "server/NoticeBook.h"
#include "server/ProfileBook.h"
#include "server/SchoolStore.h"
#include "server/SignBook.h"

namespace school {

// The function-local static is built on the first call, and every call returns that same vector;
// the numbers run from 2 to 12 in order.
const std::vector<SchemaStep>& schoolSchema() {
  // Append only: a step once released keeps its number, or older folders would skip it.
  static const std::vector<SchemaStep> steps{
      {2, nullptr, &SchoolStore::tables},
      {3, "sign.sqlite", &SignBook::tables},
      {4, "notices.sqlite", &NoticeBook::tables},
      {5, "friends.sqlite", &FriendBook::tables},
      {6, "friend_requests.sqlite", &FriendRequestBook::tables},
      {7, "labels.sqlite", &LabelBook::tables},
      {8, "mailbox.sqlite", &MailboxBook::tables},
      {9, "circles.sqlite", &CircleBook::tables},
      {10, "grow.sqlite", &GrowBook::tables},
      {11, "courses.sqlite", &CourseBook::tables},
      {12, "profiles.sqlite", &ProfileBook::tables},
  };
  return steps;
}

}  // namespace school

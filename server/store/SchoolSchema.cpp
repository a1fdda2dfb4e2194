#include "server/store/SchoolSchema.h"

#include "server/chat/FriendBook.h"
#include "server/chat/FriendRequestBook.h"
#include "server/chat/LabelBook.h"
#include "server/circles/CircleBook.h"
#include "server/circles/GrowBook.h"
#include "server/home/NoticeBook.h"
#include "server/home/ProfileBook.h"
#include "server/schoolday/CourseBook.h"
#include "server/schoolday/MailboxBook.h"
#include "server/schoolday/SignBook.h"
#include "server/store/SchoolStore.h"

namespace school {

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

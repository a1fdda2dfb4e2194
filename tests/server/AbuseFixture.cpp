/*
 * Implements the checks AbuseTest runs around each case: SetUp snapshots stored data before the
 * case, and TearDown compares it afterwards together with the service's answers.
 */
#include "tests/server/AbuseFixture.h"

void AbuseTest::SetUp() {
  ServiceFixture::SetUp();
  earlier_ = storedView();
}

void AbuseTest::TearDown() {
  EXPECT_EQ(version().value("state", 0), 200) << "the service stopped answering";
  EXPECT_EQ(loginReply(kPrincipal, "123456", newDevice()).value("state", 0), 200) << "a signed login fails";
  EXPECT_EQ(storedView(), earlier_) << "data stored before the case changed";
  ServiceFixture::TearDown();
}

// Logs in as the principal and as the teacher, keying the view by phone number. For each it reads
// friends, labels, groups, one group's members, and the first page of notices, letters, reminders
// and one circle. Each read keeps only the reply's data, or a null Value when there is none.
kit::Value AbuseTest::storedView() {
  kit::Value view = kit::Value::object();
  for (const char* phone : {kPrincipal, kTeacher}) {
    const auto reader = login(phone);
    const auto read = [&](const std::string& path, Fields fields = {}) {
      return postSigned(path, std::move(fields), reader).value("data", kit::Value());
    };
    view[phone] = {
        {"friends", read("/EaseMob/Friend/list")},
        {"labels", read("/EaseMob/Friend/getLabelList")},
        {"groups", read("/EaseMob/Chatgroups/getJoinedChatgroups")},
        {"members", read("/EaseMob/Chatgroups/getChatgroupsUsers", {{"group_id", "1000000001"}})},
        {"notices", read("/Mobilev4/notice/lists", {{"page", "1"}})},
        {"letters", read("/Mobilev4/mailbox/lists", {{"page", "1"}})},
        {"reminders", read("/Mobilev4/remind/lists", {{"page", "1"}})},
        {"circle", read("/Mobilev4/group/comment", {{"page", "1"}, {"group_id", "16"}})},
    };
  }
  return view;
}

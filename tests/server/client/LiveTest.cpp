/*
 * Checks the live-camera requests of the school service: the camera list for the caller's class,
 * whether a camera may be watched at a given time of day, and the stored failure report. fieldOf
 * and isValidUtf8 are free helpers, and LiveTest moves the service's fake clock to a time of day
 * and posts lookState. Each lookState case sets the clock before logging in, then reads either the
 * refusal message or the data block. The report test reads the stored row straight from the
 * service's SQLite file through kit::Store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/data/Store.h"
#include "kit/foundation/DateFormatter.h"
#include "server/store/SchoolEntities.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

std::vector<std::string> fieldOf(const kit::Value& rows, const char* name) {
  std::vector<std::string> values;
  // Rows without the field give an empty string, keeping the list aligned with the rows.
  for (const auto& row : rows) values.push_back(row.value(name, ""));
  return values;
}

// Checks only the byte structure of UTF-8: each lead byte fixes the length, and every following
// byte must have the 10xxxxxx form.
bool isValidUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // For example 0xE6 shifted right by 4 gives 0xE, a three-byte character; a stray continuation
    // byte gets length 0 and fails.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A character cut off by the end of the text fails here, which is what the report test needs
    // to catch.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

class LiveTest : public ClientTest {
 protected:
  // Moves the service's clock to a time of day, today in the school's time zone.
  static void setTimeOfDay(const std::string& time) {
    auto& clock = service().clock();
    // Today's date is formatted and parsed back with the given time, so only the time of day
    // changes.
    const std::string today = kit::DateFormatter("yyyy-MM-dd").stringFromDate(clock.now());
    clock.set(*kit::DateFormatter("yyyy-MM-dd HH:mm").dateFromString(today + " " + time));
  }

  Answer lookState(const std::string& id, const std::string& liveId) {
    return post("/Live/lookState", {{"id", id}, {"live_id", liveId}});
  }
};

TEST_F(LiveTest, TheListHoldsTheCamerasOfTheCallersClassWithTheFieldsTheScreenReads) {
  logIn();
  const auto answer = post("/Live/lists", kit::Value::object());
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const auto& rows = answer.reply["data"];
  EXPECT_EQ(fieldOf(rows, "id"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(fieldOf(rows, "class_name"), (std::vector<std::string>{"小一班", "小一班", "小一班"}));
  // Each camera's ntimelong comes back as a string: 300 for the classroom camera and 600 for the
  // other two.
  EXPECT_EQ(fieldOf(rows, "ntimelong"), (std::vector<std::string>{"300", "600", "600"}));
  EXPECT_EQ(answer.reply.value("live_msg", ""), "当前网络不稳定，请稍后再试，错误码：");
  EXPECT_EQ(answer.reply.value("token", "").size(), 32u);  // 128 random bits

  const auto& classroom = rows[0];
  for (const char* field : {"live_id", "ys_camera_id", "ys_serial_number", "name", "msg", "timelong"}) {
    EXPECT_TRUE(classroom.contains(field)) << field;
  }
  EXPECT_EQ(classroom["times"].size(), 1u);
  EXPECT_EQ(rows[1]["times"].size(), 2u);  // morning and afternoon
  EXPECT_TRUE(rows[2]["times"].empty());
  EXPECT_FALSE(rows[2].value("msg", "").empty());  // shown in place of the periods

  logIn(kOtherClassParentPhone);
  // A parent in another class sees only that class's camera 4.
  EXPECT_EQ(fieldOf(post("/Live/lists", kit::Value::object()).reply["data"], "id"), std::vector<std::string>{"4"});
  logIn(kPrincipalPhone);  // a member of no class
  EXPECT_TRUE(post("/Live/lists", kit::Value::object()).reply["data"].empty());
}

TEST_F(LiveTest, ACameraIsGrantedToItsClassWithinItsViewingTimes) {
  struct Case {
    std::string name;
    std::string time;
    std::string id;
    std::string liveId;
    int state;
    std::string canWatch;  // empty: refused outright
    std::string msg;
  };
  // The classroom camera is open even at 23:30; the outdoor camera is open at 09:00 and at 17:00,
  // its last minute, but not at 12:00 or 07:59; camera 3 has no periods and is never open. Another
  // class's camera, an unknown id, an id with trailing text and a live id of a different camera
  // are all refused with 404.
  const std::vector<Case> cases = {
      {"classroom in the morning", "09:00", "1", "101", 200, "1", ""},
      {"classroom at night", "23:30", "1", "101", 200, "1", ""},
      {"outdoor in the morning", "09:00", "2", "102", 200, "1", ""},
      {"outdoor at its last minute", "17:00", "2", "102", 200, "1", ""},
      {"outdoor at noon", "12:00", "2", "102", 200, "0", "当前不在观看时段"},
      {"outdoor before school", "07:59", "2", "102", 200, "0", "当前不在观看时段"},
      {"offline camera without times", "09:00", "3", "103", 200, "0", "当前不在观看时段"},
      {"another class's camera", "09:00", "4", "104", 404, "", "摄像头不存在"},
      {"unknown camera", "09:00", "99", "", 404, "", "摄像头不存在"},
      {"malformed id", "09:00", "1x", "101", 404, "", "摄像头不存在"},
      {"live id of another camera", "09:00", "1", "102", 404, "", "摄像头不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setTimeOfDay(c.time);
    logIn();
    const auto answer = lookState(c.id, c.liveId);
    EXPECT_EQ(answer.state(), c.state) << answer.reply.dump();
    const auto& data = answer.reply["data"];
    // A refusal carries its message at the top level, and there is no data to check.
    if (c.canWatch.empty()) {
      EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
      continue;
    }
    EXPECT_EQ(data.value("isCanWatch", ""), c.canWatch);
    EXPECT_EQ(data.value("msg", ""), c.msg);
    // A 32-character token comes only with a watchable answer; a closed one carries none.
    EXPECT_EQ(data.value("token", "").size(), c.canWatch == "1" ? 32u : 0u);
    if (c.canWatch == "1") {
      EXPECT_FALSE(data.value("timelong", "").empty());
    }
  }
}

TEST_F(LiveTest, TheFailureReportIsKeptWithoutCredentialsItsDescriptionCut) {
  // logIn returns the parent's account, whose id the stored report must carry.
  const auto parent = logIn();
  std::string description;
  while (description.size() < 6000) description += "播放失败";  // three bytes a character
  // The request also names account 1; the report must use the login's id instead.
  const auto answer = post("/live/errorcode", {{"error_code", "120007"},
                                               {"error_des", description},
                                               {"camera_id", "1"},
                                               {"camera_name", "小一班教室"},
                                               {"account_id", "1"},
                                               {"catge", "0"},
                                               {"phone_device_no", "device-1"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();

  auto store = kit::Store::open((service().dataFolder() / "school.sqlite").string());
  ASSERT_TRUE(store);
  kit::Value report;
  for (const auto& row : store->fetch(kit::FetchRequest(school::entities::clientReport()))) {
    // The last stored report with an error_code wins.
    if (row->value("report").contains("error_code")) report = row->value("report");
  }
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report.value("error_code", ""), "120007");
  EXPECT_EQ(report.value("camera_name", ""), "小一班教室");
  EXPECT_EQ(report.value("account_id", ""), parent.value("id", ""));  // the login's, not the one named
  EXPECT_FALSE(report.contains("token"));
  EXPECT_FALSE(report.contains("sign"));
  const std::string kept = report.value("error_des", "");
  // The cut falls on a character boundary within 4096 bytes: 1365 three-byte characters make 4095
  // bytes, and up to three bytes may be lost from a cut character.
  EXPECT_LE(kept.size(), 4096u);
  EXPECT_GE(kept.size(), 4093u);
  EXPECT_TRUE(isValidUtf8(kept));
}

}  // namespace
}  // namespace client_test

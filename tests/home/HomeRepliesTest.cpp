/*
 * Tests how HomeApi reads home-screen server replies into plain values. Each test runs a table of
 * cases through one reader and tags every failed check with the case's name. The cases cover text,
 * number, null, the text "null", missing fields and values that are not dictionaries. Notice
 * pages, letters and reminders come from a page reply, and a row that is not a dictionary still
 * gives one empty entry. The fixture keeps a store open, since reading notice pages stores them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "home/HomeApi.h"
#include "tests/core/StoreTest.h"
#include "tests/support/ListReplies.h"

namespace {

// The notice pages are stored as they are read, so the readers run with the store open.
using HomeRepliesTest = core_test::StoreTest;

// The expected cards list their fields in this order: id, name, class_name, kid_name,
// kid_birthday, kid_sex, kid_headerpic. Number values become text ({"id", 3} reads "3"), null and
// "null" become empty, and a value that is not a dictionary gives an all-empty card.
TEST_F(HomeRepliesTest, TheSchoolCardReadsMissingNullAndNumberFieldsAsText) {
  struct Case {
    const char* name;
    kit::Value school;
    SchoolCard card;
  };
  const Case cases[] = {
      {"all texts",
       {{"name", "阳光幼儿园"},
        {"class_name", "大一班"},
        {"kid_name", "小明"},
        {"kid_birthday", "2021-05-01"},
        {"kid_sex", "1"},
        {"kid_headerpic", "/kid/1.jpg"}},
       {"", "阳光幼儿园", "大一班", "小明", "2021-05-01", "1", "/kid/1.jpg"}},
      {"a number sex and id, a missing picture",
       {{"id", 3}, {"kid_name", "小红"}, {"kid_sex", 2}},
       {"3", "", "", "小红", "", "2", ""}},
      {"null and \"null\"", {{"id", "null"}, {"name", nullptr}, {"class_name", "null"}}, {"", "", "", "", "", "", ""}},
      {"not a dictionary", kit::Value(), {"", "", "", "", "", "", ""}},
  };
  // Every field is checked on its own, so one wrong field does not hide the others.
  for (const auto& each : cases) {
    const SchoolCard card = HomeApi::schoolCard(each.school);
    EXPECT_EQ(card.id, each.card.id) << each.name;
    EXPECT_EQ(card.name, each.card.name) << each.name;
    EXPECT_EQ(card.class_name, each.card.class_name) << each.name;
    EXPECT_EQ(card.kid_name, each.card.kid_name) << each.name;
    EXPECT_EQ(card.kid_birthday, each.card.kid_birthday) << each.name;
    EXPECT_EQ(card.kid_sex, each.card.kid_sex) << each.name;
    EXPECT_EQ(card.kid_headerpic, each.card.kid_headerpic) << each.name;
  }
}

// A text total "3" reads as 3, a missing or "null" total reads as 0, and data that is not an array
// gives no notices while its total of 1 is still read.
TEST_F(HomeRepliesTest, ANoticePageStoresItsRowsAndReadsItsPageCount) {
  struct Case {
    const char* name;
    kit::Value reply;
    std::size_t notices;
    std::int64_t total;
  };
  const Case cases[] = {
      {"rows and a text total", {{"state", 200}, {"data", {{{"id", "2"}}, {{"id", 1}}}}, {"total", "3"}}, 2, 3},
      {"a number total", {{"state", 200}, {"data", kit::Value::array()}, {"total", 2}}, 0, 2},
      {"no total", {{"state", 200}, {"data", {{{"id", "5"}}}}}, 1, 0},
      {"a total that is no number", {{"state", 200}, {"total", "null"}}, 0, 0},
      {"data that is no array", {{"state", 200}, {"data", {{"id", "6"}}}, {"total", 1}}, 0, 1},
  };
  for (const auto& each : cases) {
    const NoticePage page = HomeApi::noticePage(each.reply, true);
    EXPECT_EQ(page.notices.size(), each.notices) << each.name;
    EXPECT_EQ(page.total, each.total) << each.name;
  }
  // The first case is read again to check order: its text id "2" stays first and reads as the
  // integer 2.
  const NoticePage page = HomeApi::noticePage(cases[0].reply, true);
  ASSERT_EQ(page.notices.size(), 2u);
  EXPECT_EQ(page.notices[0].id(), 2) << "in server order";
}

// Each data value is wrapped in a successful reply; a plain string as data leaves both url and
// logo empty.
TEST_F(HomeRepliesTest, TheIntroductionPageAndTheChildrensPageReadMissingAndNullFieldsAsEmpty) {
  struct Case {
    const char* name;
    kit::Value data;
    std::string url;
    std::string logo;
  };
  const Case cases[] = {
      {"texts",
       {{"name", "阳光幼儿园"}, {"url", "https://k.test/1"}, {"logo", "/logo.png"}},
       "https://k.test/1",
       "/logo.png"},
      {"null and \"null\"", {{"url", nullptr}, {"logo", "null"}}, "", ""},
      {"not a dictionary", "https://k.test/1", "", ""},
  };
  for (const auto& each : cases) {
    const Kindergarten page = HomeApi::kindergartenPage({{"state", 200}, {"data", each.data}});
    EXPECT_EQ(page.url, each.url) << each.name;
    EXPECT_EQ(page.logo, each.logo) << each.name;
  }
  // externalLink returns the data text as it is, and null data gives an empty text.
  EXPECT_EQ(HomeApi::externalLink({{"state", 200}, {"data", "https://erge.test"}}), "https://erge.test");
  EXPECT_EQ(HomeApi::externalLink({{"state", 200}, {"data", nullptr}}), "");
}

// A dictionary in data comes back unchanged, while the text "null" or a reply that is no value at
// all gives an empty object.
TEST_F(HomeRepliesTest, TheAdvertFileIsTheDataDictionaryOrEmpty) {
  const kit::Value lists = {{"grow", {{{"pic", "/a.jpg"}}}}};
  EXPECT_EQ(HomeApi::advertData({{"state", 200}, {"data", lists}}), lists);
  EXPECT_EQ(HomeApi::advertData({{"state", 200}, {"data", "null"}}), kit::Value::object());
  EXPECT_EQ(HomeApi::advertData(kit::Value()), kit::Value::object());
}

// A letter's reply is present when the field is text or a number (12 reads "12"), and absent when
// it is missing, null or only whitespace.
TEST_F(HomeRepliesTest, ALetterReadsItsTextsWhateverTheirShapeAndHasAReplyOnlyWhenOneIsWritten) {
  struct Case {
    const char* name;
    kit::Value row;
    Letter letter;
  };
  const Case cases[] = {
      {"all texts",
       {{"id", "3"}, {"content", "午睡时间"}, {"add_time", "2024-05-01 08:00:00"}, {"reply", "已安排"}},
       {"3", "午睡时间", "2024-05-01 08:00:00", "已安排"}},
      {"a number id and reply", {{"id", 4}, {"reply", 12}}, {"4", "", "", "12"}},
      {"missing fields", kit::Value::object(), {"", "", "", std::nullopt}},
      {"null", {{"id", nullptr}, {"content", nullptr}, {"reply", nullptr}}, {"", "", "", std::nullopt}},
      {"a blank reply", {{"reply", " \n "}}, {"", "", "", std::nullopt}},
      // A written "null" is a reply, shown as empty.
      {"\"null\"", {{"id", "null"}, {"content", "null"}, {"reply", "null"}}, {"", "", "", ""}},
      {"not a dictionary", "信", {"", "", "", std::nullopt}},
  };
  // All the rows go in one page reply, and there is one letter for every case, including the row
  // that is a plain string.
  const std::vector<Letter> letters = HomeApi::letters(test_support::pageReply(test_support::rowsOf(cases), 1));
  ASSERT_EQ(letters.size(), std::size(cases)) << "one letter a row, in server order";
  for (std::size_t row = 0; row < letters.size(); ++row) {
    const Case& each = cases[row];
    EXPECT_EQ(letters[row].id, each.letter.id) << each.name;
    EXPECT_EQ(letters[row].content, each.letter.content) << each.name;
    EXPECT_EQ(letters[row].add_time, each.letter.add_time) << each.name;
    EXPECT_EQ(letters[row].reply, each.letter.reply) << each.name;
  }
  // When data is a dictionary instead of an array, no letters are read.
  EXPECT_TRUE(HomeApi::letters({{"state", 200}, {"data", {{"id", "3"}}}}).empty()) << "data that is no array";
}

// The state "2" or 2 reads as 2, while missing, null, "null" or "done" reads as 0. Among these
// cases handled() is true only for state 2, so state 1 and state 0 count as open.
TEST_F(HomeRepliesTest, AReminderReadsItsTextsAndItsStateWhateverTheirShape) {
  struct Case {
    const char* name;
    kit::Value row;
    Reminder reminder;
    bool handled;
  };
  const Case cases[] = {
      {"all texts",
       {{"id", "9"},
        {"content", "带水杯"},
        {"add_time", "2024-05-01 08:00:00"},
        {"remind_time", "2024-05-01 15:30:00"},
        {"state", "2"},
        {"confirm_acc_name", "王老师"}},
       {"9", "带水杯", "2024-05-01 08:00:00", "2024-05-01 15:30:00", 2, "王老师"},
       true},
      {"a number id and state", {{"id", 10}, {"state", 2}}, {"10", "", "", "", 2, ""}, true},
      {"an open state", {{"state", 1}}, {"", "", "", "", 1, ""}, false},
      {"missing fields", kit::Value::object(), {"", "", "", "", 0, ""}, false},
      {"null", {{"content", nullptr}, {"state", nullptr}, {"confirm_acc_name", nullptr}}, {}, false},
      {"\"null\"", {{"id", "null"}, {"state", "null"}, {"remind_time", "null"}}, {}, false},
      {"a state that is no number", {{"state", "done"}}, {}, false},
      {"not a dictionary", kit::Value::array({"9"}), {}, false},
  };
  // The row that is an array, not a dictionary, still gives one reminder, with default fields.
  const std::vector<Reminder> reminders = HomeApi::reminders(test_support::pageReply(test_support::rowsOf(cases), 1));
  ASSERT_EQ(reminders.size(), std::size(cases)) << "one reminder a row, in server order";
  for (std::size_t row = 0; row < reminders.size(); ++row) {
    const Case& each = cases[row];
    EXPECT_EQ(reminders[row].id, each.reminder.id) << each.name;
    EXPECT_EQ(reminders[row].content, each.reminder.content) << each.name;
    EXPECT_EQ(reminders[row].add_time, each.reminder.add_time) << each.name;
    EXPECT_EQ(reminders[row].remind_time, each.reminder.remind_time) << each.name;
    EXPECT_EQ(reminders[row].state, each.reminder.state) << each.name;
    EXPECT_EQ(reminders[row].confirm_acc_name, each.reminder.confirm_acc_name) << each.name;
    EXPECT_EQ(reminders[row].handled(), each.handled) << each.name;
  }
  // remindDeleted returns the data text, and null data gives an empty text.
  EXPECT_EQ(HomeApi::remindDeleted({{"state", 200}, {"data", "删除成功"}}), "删除成功");
  EXPECT_EQ(HomeApi::remindDeleted({{"state", 200}, {"data", nullptr}}), "");
}

// The code is read from its leading digits, so "104a" gives 104 and "web" gives 0, and a number
// res of 7 reads "7". An ext that is absent or not a dictionary gives no extension, while an empty
// dictionary gives a default one.
TEST_F(HomeRepliesTest, APushMessageReadsItsExtensionWhateverItsShapeAndKeepsTheMessageAsItCame) {
  struct Case {
    const char* name;
    kit::Value ext;
    std::optional<PushMessage::Extension> extension;
  };
  const Case cases[] = {
      {"texts", {{"code", "105"}, {"title", "新通知"}, {"res", "42"}}, PushMessage::Extension{105, "新通知", "42"}},
      {"numbers", {{"code", 103}, {"res", 7}}, PushMessage::Extension{103, "", "7"}},
      {"a code led by digits", {{"code", "104a"}}, PushMessage::Extension{104, "", ""}},
      {"a code that is no number", {{"code", "web"}, {"title", nullptr}}, PushMessage::Extension{0, "", ""}},
      {"null and \"null\"", {{"code", nullptr}, {"title", "null"}, {"res", "null"}}, PushMessage::Extension{}},
      {"an empty dictionary", kit::Value::object(), PushMessage::Extension{}},
      {"none", kit::Value(), std::nullopt},
      {"not a dictionary", "105", std::nullopt},
  };
  for (const auto& each : cases) {
    services::Message message;
    message.messageId = "m1";
    message.content.text = "明天放假";
    message.content.ext = each.ext;
    const PushMessage push = HomeApi::pushMessage(message);
    // The message itself must come through equal to the one passed in, whatever its ext holds.
    EXPECT_EQ(push.message, message) << each.name;
    ASSERT_EQ(push.extension.has_value(), each.extension.has_value()) << each.name;
    // code() gives 0 when there is no extension, so the expected value falls back to 0 as well.
    EXPECT_EQ(push.code(), each.extension ? each.extension->code : 0) << each.name;
    if (!each.extension) continue;
    EXPECT_EQ(push.extension->title, each.extension->title) << each.name;
    EXPECT_EQ(push.extension->res, each.extension->res) << each.name;
  }
}

// A number time is written out as its digits, and null, "null" or a value that is not a dictionary
// leaves both fields empty.
TEST_F(HomeRepliesTest, ASystemMessageReadsItsTimeAndBodyAsTextOrEmpty) {
  struct Case {
    const char* name;
    kit::Value message;
    std::string time;
    std::string content;
  };
  const Case cases[] = {
      {"texts", {{"time", "2024-05-01 08:00"}, {"content", "<p>放假</p>"}}, "2024-05-01 08:00", "<p>放假</p>"},
      {"a number time", {{"time", 20240501}}, "20240501", ""},
      {"null and \"null\"", {{"time", nullptr}, {"content", "null"}}, "", ""},
      {"not a dictionary", "通知", "", ""},
  };
  for (const auto& each : cases) {
    const WebMessage message = HomeApi::webMessage(each.message);
    EXPECT_EQ(message.time, each.time) << each.name;
    EXPECT_EQ(message.content, each.content) << each.name;
  }
}

}  // namespace

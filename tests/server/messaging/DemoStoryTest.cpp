#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/SchoolService.h"
#include "server/home/HomeSeed.h"
#include "server/relay/SystemMessageSeed.h"
#include "server/schoolday/MailboxSeed.h"
#include "server/seed/SeedFile.h"

namespace {

using school::SystemMessage;

// What the shipped demo data says in one place must hold in the others.
class DemoStoryTest : public ::testing::Test {
 protected:
  static std::filesystem::path seedFolder() { return school::SchoolService::defaultSeedFile().parent_path(); }

  static std::vector<SystemMessage> systemMessages() {
    std::vector<SystemMessage> messages;
    const auto home = school::HomeSeed::read(seedFolder() / "home.json");
    EXPECT_TRUE(home);
    if (home) messages = home->systemMessages;
    const auto demo = school::SystemMessageSeed::read(seedFolder() / school::SystemMessageSeed::demoFileName);
    EXPECT_TRUE(demo);
    if (demo) messages.insert(messages.end(), demo->begin(), demo->end());
    return messages;
  }

  // Every account's messaging user name, by account id.
  static std::map<school::RecordId, std::string> messagingNames() {
    std::map<school::RecordId, std::string> names;
    const auto seed = school::SeedFile::read(school::SchoolService::defaultSeedFile());
    EXPECT_TRUE(seed);
    if (!seed) return names;
    for (const auto& account : seed->school.accounts) names[account.id] = account.easemobUsername;
    return names;
  }

  // Checks that each non-empty message of `code` quotes a record of its addressee that `quotes`
  // accepts; answers how many such messages there were.
  template <class Record, class Quotes>
  static int expectEachAnnouncementQuotesARecord(int code, const std::vector<Record>& records, Quotes quotes) {
    const auto names = messagingNames();
    int announced = 0;
    for (const auto& message : systemMessages()) {
      if (message.ext.value("code", 0) != code || message.text.empty()) continue;
      ++announced;
      SCOPED_TRACE(message.to + ": " + message.text);
      const bool quoted = std::ranges::any_of(records, [&](const Record& record) {
        const auto writer = names.find(record.accountId);
        return writer != names.end() && writer->second == message.to && quotes(record, message.text);
      });
      EXPECT_TRUE(quoted) << "the addressee's records hold the one the message quotes";
    }
    return announced;
  }
};

// The mailbox's code in a system message's extension.
constexpr int kMailboxCode = 208;

TEST_F(DemoStoryTest, EveryAnswerAMessageAnnouncesStandsUnderALetterOfItsAddressee) {
  const auto mailbox = school::MailboxSeed::read(seedFolder() / "mailbox.json", 0);
  ASSERT_TRUE(mailbox);
  const int announced =
      expectEachAnnouncementQuotesARecord(kMailboxCode, mailbox->letters, [](const auto& letter, const auto& text) {
        return !letter.reply.empty() && text.find(letter.reply) != std::string::npos;
      });
  EXPECT_GT(announced, 0) << "the demo announces an answer of the principal";
}

// The reminders' code in a system message's extension.
constexpr int kRemindersCode = 209;

TEST_F(DemoStoryTest, EveryReminderAMessageSaysWasHandledIsAHandledReminderOfItsAddressee) {
  const auto mailbox = school::MailboxSeed::read(seedFolder() / "mailbox.json", 0);
  ASSERT_TRUE(mailbox);
  const int announced = expectEachAnnouncementQuotesARecord(
      kRemindersCode, mailbox->reminders, [](const auto& reminder, const auto& text) {
        return reminder.state == 2 && text.find(reminder.content) != std::string::npos;
      });
  EXPECT_GT(announced, 0) << "the demo announces a handled reminder";
}

TEST_F(DemoStoryTest, NoTwoMessagesOfAChannelHappenAtOnce) {
  std::map<std::string, std::vector<std::chrono::milliseconds>> ages;  // by sender and addressee
  for (const auto& message : systemMessages()) ages[message.from + " > " + message.to].push_back(message.age);
  for (auto& [channel, times] : ages) {
    SCOPED_TRACE(channel);
    std::ranges::sort(times);
    EXPECT_EQ(std::ranges::adjacent_find(times), times.end()) << "the newest of a channel must be one message";
  }
}

}  // namespace

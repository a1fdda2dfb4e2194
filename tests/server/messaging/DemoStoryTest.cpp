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
};

// The mailbox's code in a system message's extension.
constexpr int kMailboxCode = 208;

TEST_F(DemoStoryTest, EveryAnswerAMessageAnnouncesStandsUnderALetterOfItsAddressee) {
  const auto mailbox = school::MailboxSeed::read(seedFolder() / "mailbox.json", 0);
  ASSERT_TRUE(mailbox);
  const auto names = messagingNames();
  int announced = 0;
  for (const auto& message : systemMessages()) {
    if (message.ext.value("code", 0) != kMailboxCode || message.text.empty()) continue;
    ++announced;
    SCOPED_TRACE(message.to + ": " + message.text);
    const bool answered = std::ranges::any_of(mailbox->letters, [&](const school::Letter& letter) {
      const auto writer = names.find(letter.accountId);
      return writer != names.end() && writer->second == message.to && !letter.reply.empty() &&
             message.text.find(letter.reply) != std::string::npos;
    });
    EXPECT_TRUE(answered) << "the addressee's mailbox holds the letter with the answer the message quotes";
  }
  EXPECT_GT(announced, 0) << "the demo announces an answer of the principal";
}

// The reminders' code in a system message's extension.
constexpr int kRemindersCode = 209;

TEST_F(DemoStoryTest, EveryReminderAMessageSaysWasHandledIsAHandledReminderOfItsAddressee) {
  const auto mailbox = school::MailboxSeed::read(seedFolder() / "mailbox.json", 0);
  ASSERT_TRUE(mailbox);
  const auto names = messagingNames();
  int announced = 0;
  for (const auto& message : systemMessages()) {
    if (message.ext.value("code", 0) != kRemindersCode || message.text.empty()) continue;
    ++announced;
    SCOPED_TRACE(message.to + ": " + message.text);
    const bool handled = std::ranges::any_of(mailbox->reminders, [&](const school::Reminder& reminder) {
      const auto writer = names.find(reminder.accountId);
      return writer != names.end() && writer->second == message.to && reminder.state == 2 &&
             message.text.find(reminder.content) != std::string::npos;
    });
    EXPECT_TRUE(handled) << "the addressee's reminders hold the handled one the message quotes";
  }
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

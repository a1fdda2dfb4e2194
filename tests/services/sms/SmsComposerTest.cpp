/*
 * Tests the outbox-backed SMS composer: a presenter view controller shows the composer made for a
 * fixed body and one recipient, and a delegate records each finish result. Sending appends the
 * edited message as one line to an outbox file readable and writable by its owner only; cancelling
 * leaves no file; an outbox whose folder path is a regular file finishes as failed; and
 * canSendText follows its setter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Value.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "services/sms/OutboxSmsComposer.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

// Keeps every result in order, so tests can check that exactly one result arrived.
struct Finished : MessageComposeDelegate {
  void messageComposeDidFinish(kit::ViewController&, MessageComposeResult result) override {
    results.push_back(result);
  }
  std::vector<MessageComposeResult> results;
};

class SmsComposerTest : public ::testing::Test {
 protected:
  SmsComposerTest() {
    tester.window().setRootContent(presenter);
    tester.settle();
  }

  void open(OutboxSmsComposer& composer) {
    presenter->presentViewController(
        composer.makeComposer({"来芽芽屋看看 下载地址：http://127.0.0.1/app", {"13800000001"}}, finished), false);
    tester.settle();
  }

  bool waitForResult() {
    // The result may arrive after the tap returns, so the run loop runs up to 5 seconds for it;
    // settling afterwards lets the dismissal finish.
    const bool answered = kit::RunLoop::main().runUntil([&] { return !finished->results.empty(); }, 5);
    tester.settle();
    return answered;
  }

  std::vector<kit::Value> outboxLines(const std::filesystem::path& file) {
    std::vector<kit::Value> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(kit::Value::parse(line));
    return lines;
  }

  kit::UiTester tester;
  std::shared_ptr<kit::ViewController> presenter = std::make_shared<kit::ViewController>();
  std::shared_ptr<Finished> finished = std::make_shared<Finished>();
  test_support::TempFolder temp;
  // The home folder does not exist yet, so a send must create it before writing.
  OutboxSmsComposer composer{temp / "home" / SmsOutbox::fileName};
};

TEST_F(SmsComposerTest, SendingAppendsTheEditedMessageToAPrivateOutbox) {
  EXPECT_TRUE(composer.canSendText());
  open(composer);
  tester.writeScreenshotNamed("sms-composer");
  EXPECT_NE(tester.viewWithText("收件人：13800000001"), nullptr);
  const auto body = tester.find<kit::TextView>();
  ASSERT_NE(body, nullptr);
  // Appending a character proves the outbox stores the edited body and not the original.
  body->setText(body->text() + "！");

  ASSERT_TRUE(tester.tapText("发送"));
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(finished->results, (std::vector<MessageComposeResult>{MessageComposeResult::sent}));

  const auto lines = outboxLines(composer.outbox().file());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["recipients"], kit::Value::array({"13800000001"}));
  EXPECT_EQ(lines[0]["body"], "来芽芽屋看看 下载地址：http://127.0.0.1/app！");
  const auto permissions = std::filesystem::status(composer.outbox().file()).permissions();
  // Masking with perms::all compares only permission bits: owner read and write, nothing for group
  // or others.
  EXPECT_EQ(permissions & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SmsComposerTest, CancelSendsNothing) {
  open(composer);
  ASSERT_TRUE(tester.tapText("取消"));
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(finished->results, (std::vector<MessageComposeResult>{MessageComposeResult::cancelled}));
  EXPECT_FALSE(std::filesystem::exists(composer.outbox().file()));
}

TEST_F(SmsComposerTest, AnOutboxThatCannotBeWrittenIsAFailureNotASend) {
  // A regular file named blocked makes the outbox folder under it impossible to create.
  std::ofstream(temp / "blocked") << "a file where the folder should be";
  OutboxSmsComposer blocked{temp / "blocked" / SmsOutbox::fileName};
  open(blocked);
  ASSERT_TRUE(tester.tapText("发送"));
  ASSERT_TRUE(waitForResult());
  EXPECT_EQ(finished->results, (std::vector<MessageComposeResult>{MessageComposeResult::failed}));
}

TEST_F(SmsComposerTest, WhetherTheDeviceCanSendTextIsSettable) {
  composer.setCanSendText(false);
  EXPECT_FALSE(composer.canSendText());
}

}  // namespace
}  // namespace services

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "services/chatkit/MessageCell.h"
#include "tests/services/chatkit/ChatScreenFixture.h"

namespace services::test {
namespace {

// A data source that allows every read receipt, as the application's allows them for its own.
class ReceiptsFromAnn final : public ChatViewControllerDataSource {
 public:
  bool shouldSendReadReceipt(ChatViewController&, const Message&) override { return true; }
};

class ChatScreenDefaultsTest : public ChatScreenFixture {
 protected:
  std::shared_ptr<MessageCell> cellAt(ChatViewController& screen, int row) {
    return std::dynamic_pointer_cast<MessageCell>(
        screen.tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
  }

  std::shared_ptr<ReceiptsFromAnn> receipts = std::make_shared<ReceiptsFromAnn>();
};

TEST_F(ChatScreenDefaultsTest, OpeningAChatAcknowledgesWhatItShowsAndTheSenderSeesRead) {
  // Bob's side: his screen of his chat with ann shows his message unread by her.
  bool sent = false;
  std::string sentId;
  bob->sendMessage("ann", ChatType::single, MessageContent::makeText("早"), [&](const Message& message, const auto&) {
    sent = true;
    sentId = message.messageId;
  });
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return sent; }, 5));
  auto bobsScreen = std::make_shared<ChatViewController>(bob, "ann", ChatType::single);
  bobsScreen->loadViewIfNeeded();
  ASSERT_EQ(bobsScreen->rows().size(), 2u);
  EXPECT_FALSE(bobsScreen->rows().modelAt(1)->isReadAcked);

  // Ann opens the chat: the message was unread, so its receipt goes with the kit's own sender.
  const auto screen = openScreen("bob", receipts);
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return bobsScreen->rows().modelAt(1)->isReadAcked; }, 5));
  EXPECT_TRUE(bob->conversation("ann", ChatType::single, false)->loadMessages({}, 1).at(0).isReadAcked);

  // Opening it again sends nothing more: nothing is unread any longer.
  bobsScreen->rows().modelAt(1)->isReadAcked = false;
  openScreen("bob", receipts);
  runLoop();
  EXPECT_FALSE(bobsScreen->rows().modelAt(1)->isReadAcked);
}

TEST_F(ChatScreenDefaultsTest, RetryResendsAFailedMessageThroughTheClient) {
  std::optional<Message> failed;
  ann->sendMessage("dan", ChatType::single, MessageContent::makeText("在吗"),
                   [&](const Message& message, const auto&) { failed = message; });
  ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return failed.has_value(); }, 5));
  ASSERT_EQ(failed->status, MessageSendStatus::failure);

  const auto screen = openScreen("dan");
  auto cell = cellAt(*screen, 1);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->retryButton()->isHidden());

  hub->registerAccount("dan", "pw-dan");
  ASSERT_TRUE(tester.tap(*cell->retryButton()));
  ASSERT_TRUE(kit::RunLoop::main().runUntil(
      [&] { return screen->rows().modelAt(1)->status() == MessageSendStatus::successful; }, 5));
  tester.settle();
  cell = cellAt(*screen, 1);
  EXPECT_TRUE(cell->retryButton()->isHidden());
  EXPECT_EQ(ann->conversation("dan", ChatType::single, false)->latestMessage()->status, MessageSendStatus::successful);
}

}  // namespace
}  // namespace services::test

/*
 * Drives the in-process sharing service through a headless UI tester: a share sheet or a
 * one-platform editor is shown, its buttons are tapped, and the test compares the state callbacks
 * collected in reports with the lines appended to the outbox file, each parsed into a kit::Value.
 * The fixture registers the app and sets general content plus text-only content for SMS. Cases
 * cover the sheet's button order and titles, a cancelled sheet, the editor's send and cancel, and
 * failures from an unregistered service or an outbox that cannot be written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Files.h"
#include "kit/foundation/Value.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ActionSheet.h"
#include "services/SharingError.h"
#include "services/sharing/InProcessSharing.h"
#include "tests/support/TempFolder.h"

namespace services {
namespace {

// A failure has no state, only its error's code.
struct Report {
  std::optional<ShareState> state;
  std::optional<SharePlatform> platform;
  std::optional<int> errorCode;
  // Defaulted equality lets a whole sequence of reports, order included, be checked in one
  // EXPECT_EQ.
  bool operator==(const Report&) const = default;
};

// The order the sheet must list its platform buttons; the first test pairs it index by index with
// the expected titles.
const std::vector<SharePlatform> kSheetOrder = {SharePlatform::wechatFriends, SharePlatform::wechatMoments,
                                                SharePlatform::qq, SharePlatform::sms, SharePlatform::weibo};

// A headless window on a manual clock, sharing registered, its outbox in a fresh folder.
class SharingTest : public ::testing::Test {
 protected:
  SharingTest() {
    root->setFrame(tester.window().bounds());
    tester.show(root);
    // The unregistered case depends on this call; an InProcessSharing built without it reports
    // notRegistered.
    sharing.registerApp({"share-key", "wx-id", "wx-secret", "qq-id", "qq-key", "wb-key", "wb-secret", "http://x/wb"});
    // General content, sent to each platform that has no entry of its own in platformContent.
    parameters.general = {"今天的照片", "芽芽屋", "http://127.0.0.1/p/1", {"http://127.0.0.1/img/a.jpg@100w_2o"},
                          {},           {}};
    parameters.platformContent[SharePlatform::sms] = {
        "今天的照片 http://127.0.0.1/p/1", "芽芽屋", "", {}, {}, ShareContentType::text};
  }

  Sharing::StateHandler recorder() {
    // A successful result becomes a report with a state, a failed one a report with only the error
    // code, so both kinds can sit in one expected vector.
    return [this](std::optional<SharePlatform> platform, const kit::Result<ShareState>& state) {
      if (state) {
        reports.push_back({*state, platform, std::nullopt});
      } else {
        reports.push_back({std::nullopt, platform, state.error().code});
      }
    };
  }
  // The sheet slides in or out.
  void slide() { tester.runFor(kit::ActionSheet::slideSeconds + 0.05); }

  std::vector<kit::Value> outboxLines() {
    std::vector<kit::Value> lines;
    std::ifstream in(sharing.outbox().file());
    // If the outbox file does not exist the stream fails at once and the result is empty.
    for (std::string line; std::getline(in, line);) lines.push_back(kit::Value::parse(line));
    return lines;
  }

  kit::UiTester tester;
  std::shared_ptr<kit::View> root = std::make_shared<kit::View>();
  test_support::TempFolder temp;
  InProcessSharing sharing{temp / "outbox"};
  ShareParameters parameters;
  std::vector<Report> reports;
};

TEST_F(SharingTest, SheetOffersThePlatformsInOrderAndRecordsTheChoice) {
  const std::vector<std::string> titles = {"微信好友", "微信朋友圈", "QQ", "短信", "新浪微博"};
  // All shares run on one fixture, so the outbox grows by one line per share and holds i + 1 lines
  // after share i.
  for (std::size_t i = 0; i < kSheetOrder.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    reports.clear();
    sharing.showShareSheet(*root, kSheetOrder, parameters, recorder());
    slide();
    auto sheet = tester.find<kit::ActionSheet>();
    ASSERT_NE(sheet, nullptr);
    // Six buttons: the five platforms plus the cancel button.
    ASSERT_EQ(sheet->numberOfButtons(), 6);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(sheet->buttonTitleAtIndex(b), titles[static_cast<std::size_t>(b)]);
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");

    ASSERT_TRUE(tester.tapText(titles[i]));
    slide();
    // A chosen platform reports begin then success, both carrying that platform.
    EXPECT_EQ(reports, (std::vector<Report>{{ShareState::begin, kSheetOrder[i], std::nullopt},
                                            {ShareState::success, kSheetOrder[i], std::nullopt}}));
    EXPECT_EQ(tester.find<kit::ActionSheet>(), nullptr);

    const auto lines = outboxLines();
    ASSERT_EQ(lines.size(), i + 1);
    // contentFor picks the platform's own content when present, so the SMS line carries the SMS
    // text and the others the general text.
    const auto& sent = parameters.contentFor(kSheetOrder[i]);
    EXPECT_EQ(lines.back()["text"], sent.text);
    EXPECT_EQ(lines.back()["title"], sent.title);
    EXPECT_EQ(lines.back()["url"], sent.url);
    EXPECT_EQ(lines.back()["images"], kit::Value(sent.images));
  }
  const auto lines = outboxLines();
  // Index 3 is SMS in the sheet order; its line records the platform name and the text type from
  // its own content.
  EXPECT_EQ(lines[3]["platform"], "sms");
  EXPECT_EQ(lines[3]["type"], "text");
  EXPECT_EQ(lines[4]["platform"], "weibo");
}

TEST_F(SharingTest, CancellingTheSheetReportsNoPlatformAndSendsNothing) {
  sharing.showShareSheet(*root, kSheetOrder, parameters, recorder());
  slide();
  ASSERT_TRUE(tester.tapText("取消"));
  slide();
  // Cancelling the sheet reports no platform, since none was chosen.
  EXPECT_EQ(reports, (std::vector<Report>{{ShareState::cancel, std::nullopt, std::nullopt}}));
  EXPECT_FALSE(std::filesystem::exists(sharing.outbox().file()));
}

// The editor shares to its one platform; cancelling it tells which platform was open.
TEST_F(SharingTest, EditorSendsToItsPlatformOrCancels) {
  for (bool send : {true, false}) {
    SCOPED_TRACE(send ? "send" : "cancel");
    reports.clear();
    sharing.showShareEditor(SharePlatform::qqFriend, parameters, recorder());
    slide();
    ASSERT_NE(tester.viewWithText("发送"), nullptr);
    ASSERT_TRUE(tester.tapText(send ? "发送" : "取消"));
    slide();
    if (send) {
      EXPECT_EQ(reports, (std::vector<Report>{{ShareState::begin, SharePlatform::qqFriend, std::nullopt},
                                              {ShareState::success, SharePlatform::qqFriend, std::nullopt}}));
    } else {
      EXPECT_EQ(reports, (std::vector<Report>{{ShareState::cancel, SharePlatform::qqFriend, std::nullopt}}));
    }
  }
  const auto lines = outboxLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["platform"], "qq_friend");
  // The editor sends the general text, since the QQ friend platform has no content entry of its
  // own.
  EXPECT_EQ(lines[0]["text"], "今天的照片");
}

TEST_F(SharingTest, FailuresAreReportedAsFailures) {
  // Unregistered: nothing shows.
  InProcessSharing unregistered(temp / "other");
  unregistered.showShareSheet(*root, kSheetOrder, parameters, recorder());
  // Settling instead of sliding, because nothing should be shown to wait for.
  tester.settle();
  EXPECT_EQ(tester.find<kit::ActionSheet>(), nullptr);
  EXPECT_EQ(reports,
            (std::vector<Report>{{std::nullopt, std::nullopt, static_cast<int>(SharingErrorCode::notRegistered)}}));

  // An outbox that cannot be written fails the share instead of reporting success.
  reports.clear();
  // A regular file where the outbox folder should be makes the outbox write fail.
  ASSERT_TRUE(kit::writeFileAtomically(temp / "blocked", std::string_view("a file, not a folder")).ok());
  InProcessSharing blocked(temp / "blocked");
  // Only the first field is set; the sheet still shows and accepts a tap.
  blocked.registerApp({"share-key", {}, {}, {}, {}, {}, {}, {}});
  blocked.showShareSheet(*root, kSheetOrder, parameters, recorder());
  slide();
  ASSERT_TRUE(tester.tapText("QQ"));
  // Checked straight after the tap without sliding, so begin and the sendFailed report are both
  // present by then.
  EXPECT_EQ(reports,
            (std::vector<Report>{{ShareState::begin, SharePlatform::qq, std::nullopt},
                                 {std::nullopt, SharePlatform::qq, static_cast<int>(SharingErrorCode::sendFailed)}}));
}

}  // namespace
}  // namespace services

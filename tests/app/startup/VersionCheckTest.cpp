/*
 * Checks the update offer made at launch. VersionNumber compares versions part by part, and
 * AppRelease reads the release from a /Version reply whatever the types of its fields. The
 * delegate shows an optional or a forced update alert only for a version newer than the bundle's
 * 1.0.0. The update-button table taps each alert button and checks which download addresses are
 * actually opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppRelease.h"
#include "app/VersionNumber.h"
#include "kit/foundation/Bundle.h"
#include "tests/app/startup/StartupTest.h"

namespace startup_test {
namespace {

using startup_test::PrintTo;

// Missing parts count as zero, so 2.0 equals 2.0.0, and parts compare as numbers, so 1.10 beats
// 1.9. A part is read by its leading digits: 1.2b equals 1.2, 1.3-beta beats 1.2.9, and 1.0 beats
// abc, while abc never beats 1.0.
TEST(VersionNumberTest, ComparesPartByPartAsNumbers) {
  const struct {
    const char* candidate;
    const char* current;
    bool newer;
  } cases[] = {
      {"1.3", "1.2.10", true},   {"1.2.10", "1.3", false}, {"1.9.9", "2.0", false},     {"2.0", "1.9.9", true},
      {"2.0.1", "2.0", true},    {"2.0", "2.0.0", false},  {"2.0.0", "2.0", false},     {"1.10", "1.9", true},
      {"1.0.0", "1.0.0", false}, {"1.2b", "1.2", false},   {"1.3-beta", "1.2.9", true}, {"abc", "1.0", false},
      {"1.0", "abc", true},      {"", "", false},          {"-2", "0", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VersionNumber::isNewer(c.candidate, c.current), c.newer) << c.candidate << " against " << c.current;
  }
}

// version comes back as text whether it was sent as a string or a number, and null or the text
// "null" reads as empty. update is forced for "1" but not for 0, "null" or "yes". Data that is
// empty or is no dictionary gives no release.
TEST(AppReleaseTest, ReadsTheReleaseWhateverTheShapeOfItsFields) {
  const struct {
    const char* name;
    kit::Value data;
    bool named;
    const char* version;
    const char* info;
    bool forced;
  } cases[] = {
      {"texts", {{"version", "1.2.0"}, {"update", "1"}, {"info", "修复问题"}}, true, "1.2.0", "修复问题", true},
      {"numbers", {{"version", 2}, {"update", 0}}, true, "2", "", false},
      {"null and \"null\"", {{"version", nullptr}, {"update", "null"}, {"info", "null"}}, true, "", "", false},
      {"an update flag that is no number", {{"version", "1.0.1"}, {"update", "yes"}}, true, "1.0.1", "", false},
      {"empty data", kit::Value::object(), false, "", "", false},
      {"data that is no dictionary", "1.2.0", false, "", "", false},
  };
  for (const auto& c : cases) {
    const auto release = AppRelease::of({{"state", 200}, {"data", c.data}});
    ASSERT_EQ(release.has_value(), c.named) << c.name;
    if (!release) continue;
    EXPECT_EQ(release->version, c.version) << c.name;
    EXPECT_EQ(release->info, c.info) << c.name;
    EXPECT_EQ(release->forced, c.forced) << c.name;
  }
}

enum class Offer { none, optional, forced };

// appurl is what the delegate keeps from the reply, even when nothing is offered.
struct VersionCase {
  const char* name;
  kit::Value reply;
  Offer offer;
  const char* message;
  const char* appurl;  // as kept by the delegate
};

class VersionCheckTest : public StartupTest, public ::testing::WithParamInterface<VersionCase> {};

// The local version is the bundle's 1.0.0.
TEST_P(VersionCheckTest, OffersOnlyANewerVersion) {
  ASSERT_EQ(kit::Bundle::shortVersion(), "1.0.0");
  const VersionCase& c = GetParam();
  passGuide();
  school->script("/Version", c.reply);
  launch();
  ASSERT_TRUE(waitFor([&] { return requestCount("/Version") == 1; }));
  ASSERT_TRUE(waitForReplies());

  const auto shown = alert();
  // The download address is kept from any accepted reply that carries data, even when its version
  // isn't newer; a refused reply or one without a dictionary leaves it empty.
  ASSERT_EQ(shown != nullptr, c.offer != Offer::none);
  EXPECT_EQ(delegate->appurl(), c.appurl);
  if (!shown) return;
  EXPECT_EQ(shown->title(), "版本更新");
  EXPECT_EQ(shown->message(), c.message);
  std::vector<std::string> buttons;
  for (int i = 0; i < shown->numberOfButtons(); ++i) buttons.push_back(shown->buttonTitleAtIndex(i));
  // The optional offer has two buttons and the optional tag, while the forced offer has a single
  // button and the forced tag.
  if (c.offer == Offer::optional) {
    EXPECT_EQ(buttons, (std::vector<std::string>{"取消", "立即更新"}));
    EXPECT_EQ(shown->tag(), AppDelegate::optionalUpdateTag);
  } else {
    EXPECT_EQ(buttons, (std::vector<std::string>{"前往更新"}));
    EXPECT_EQ(shown->tag(), AppDelegate::forcedUpdateTag);
  }
}

// Builds an accepted /Version reply with the same download address in every case, so that only
// version, update and info vary.
kit::Value versionReply(const char* version, int update, const char* info) {
  return {{"state", 200},
          {"msg", ""},
          {"data", {{"version", version}, {"update", update}, {"info", info}, {"appurl", "https://dl.test/app"}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, VersionCheckTest,
    ::testing::Values(
        VersionCase{"Newer", versionReply("1.0.1", 0, "修复问题"), Offer::optional, "修复问题", "https://dl.test/app"},
        VersionCase{"NewerAndForced", versionReply("1.1", 1, " "), Offer::forced, "检测到新版本，请更新应用",
                    "https://dl.test/app"},
        VersionCase{"Same", versionReply("1.0", 0, ""), Offer::none, "", "https://dl.test/app"},
        VersionCase{"OlderPartByPart", versionReply("0.10.9", 1, ""), Offer::none, "", "https://dl.test/app"},
        VersionCase{"NoVersion", versionReply("", 1, ""), Offer::none, "", "https://dl.test/app"},
        VersionCase{
            "Refused", {{"state", 0}, {"msg", ""}, {"data", {{"version", "9"}, {"appurl", "x"}}}}, Offer::none, "", ""},
        VersionCase{"NoData", {{"state", 200}, {"msg", ""}, {"data", kit::Value::array()}}, Offer::none, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct UpdateCase {
  const char* name;
  const char* appurl;
  int update;
  const char* button;
  bool opens;
};

class UpdateButtonTest : public StartupTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateButtonTest, OpensOnlyAWebAddress) {
  const UpdateCase& c = GetParam();
  passGuide();
  // Version 2.0 is always newer than 1.0.0, so every case gets an alert to tap.
  school->script("/Version", kit::Value{{"state", 200},
                                        {"msg", ""},
                                        {"data", {{"version", "2.0"}, {"update", c.update}, {"appurl", c.appurl}}}});
  launch();
  ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));

  ASSERT_TRUE(tester->tapText(c.button));
  // Every button must close the alert within the run limit of 1.
  EXPECT_TRUE(tester->runUntil([&] { return alert() == nullptr; }, 1)) << "the alert closes";
  const auto& opened = tester->host().application().openedURLs();
  EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.appurl} : std::vector<std::string>{});
}

// Only http and https addresses are opened, from either alert. Cancelling opens nothing, and so do
// the other schemes, the application's own scheme, an empty address and one that contains a space.
INSTANTIATE_TEST_SUITE_P(Table, UpdateButtonTest,
                         ::testing::Values(UpdateCase{"Https", "https://dl.test/pomaru.apk", 0, "立即更新", true},
                                           UpdateCase{"HttpForced", "http://dl.test/pomaru.apk", 1, "前往更新", true},
                                           UpdateCase{"Cancelled", "https://dl.test/pomaru.apk", 0, "取消", false},
                                           UpdateCase{"Script", "javascript:alert(1)", 0, "立即更新", false},
                                           UpdateCase{"OwnScheme", "pomaru://a=1", 1, "前往更新", false},
                                           UpdateCase{"LocalFile", "file:///etc/passwd", 1, "前往更新", false},
                                           UpdateCase{"Empty", "", 0, "立即更新", false},
                                           UpdateCase{"NotAUrl", "https://dl.test/new app", 0, "立即更新", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace startup_test

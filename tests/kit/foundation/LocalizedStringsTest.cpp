/*
 * Exercises LocalizedStrings, a table of texts read from a JSON file in which a missing key reads
 * back as itself, and localizedString, which looks keys up in the bundled table. tableWith writes
 * the given contents to a file in a temporary folder and loads a table from it.
 */
#include "kit/foundation/LocalizedStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace kit {
namespace {

class LocalizedStringsTest : public ::testing::Test {
 protected:
  LocalizedStrings tableWith(const std::string& contents) {
    const std::filesystem::path file = folder_ / "Localizable.json";
    std::ofstream(file) << contents;
    return LocalizedStrings::fromFile(file);
  }

  test_support::TempFolder folder_;
};

TEST_F(LocalizedStringsTest, TextsComeFromTheFileAndUnknownKeysReadAsThemselves) {
  const LocalizedStrings strings = tableWith(R"({"ok": "确定", "group.beRefusedToJoin": "加入群组%@被拒绝"})");
  EXPECT_EQ(strings.text("ok"), "确定");
  EXPECT_EQ(strings.text("group.beRefusedToJoin"), "加入群组%@被拒绝");
  EXPECT_EQ(strings.text("cancel"), "cancel");
  EXPECT_EQ(strings.text(""), "");
}

TEST_F(LocalizedStringsTest, EntriesThatAreNotTextsAreLeftOut) {
  const LocalizedStrings strings = tableWith(R"({"ok": "确定", "count": 3, "nested": {"a": "b"}, "none": null})");
  // Only string values are kept, so of four entries one counts.
  EXPECT_EQ(strings.count(), 1u);
  EXPECT_EQ(strings.text("count"), "count");
  EXPECT_EQ(strings.text("nested"), "nested");
  EXPECT_EQ(strings.text("none"), "none");
}

TEST_F(LocalizedStringsTest, AnUnusableFileGivesAnEmptyTable) {
  // An empty file, a truncated object, an array and a bare string each give an empty table.
  for (const std::string contents : {"", "{\"ok\": \"确定\"", "[\"ok\", \"确定\"]", "\"ok\""}) {
    SCOPED_TRACE(contents);
    const LocalizedStrings strings = tableWith(contents);
    EXPECT_EQ(strings.count(), 0u);
    EXPECT_EQ(strings.text("ok"), "ok");
  }
  EXPECT_EQ(LocalizedStrings::fromFile(folder_ / "missing.json").text("ok"), "ok");
}

TEST(LocalizedStringTest, TheBundleHoldsTheTextsTheScreensShow) {
  EXPECT_EQ(localizedString("ok"), "确定");
  EXPECT_EQ(localizedString("prompt"), "提示");
  EXPECT_EQ(localizedString("message.image"), "[图片]");
  for (const char* key : {"apns.failToRegisterApns", "apns.content", "open", "receiveMessage", "message.video",
                          "message.location", "message.voice"}) {
    // Each of these keys must have a text of its own in the bundle, not fall back to the key.
    EXPECT_NE(localizedString(key), key) << key;
  }
  for (const char* key : {"group.beRefusedToJoin", "group.agreedAndJoined"}) {
    // These texts must keep the %@ placeholder, since callers format them with one text.
    EXPECT_NE(localizedString(key).find("%@"), std::string::npos) << key << " is a format with one text";
  }
  EXPECT_EQ(localizedString("no.such.key"), "no.such.key");
}

}  // namespace
}  // namespace kit

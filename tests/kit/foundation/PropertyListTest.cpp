#include "kit/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include "kit/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(PropertyListTest, RoundTripsEveryKindThroughAFile) {
  test_support::TempFolder folder;
  const fs::path file = folder / "Documents/homeItems.plist";
  const Value items = Value::parse(R"([
    {"title": "考勤 & <签到>", "image": "home_sign", "tag": 101, "red": true, "scale": 0.75},
    {"title": "  two spaces  ", "empty": "", "hidden": false, "negative": -3, "list": [], "map": {}},
    [1, [2.5, "x"]]
  ])");
  const auto written = writePropertyList(file, items);
  ASSERT_TRUE(written) << written.error();
  auto read = readPropertyList(file);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, items);
  EXPECT_TRUE((*read)[0]["tag"].is_number_integer());
  EXPECT_TRUE((*read)[0]["scale"].is_number_float());
}

TEST(PropertyListTest, ReadsThePlatformsOwnLayout) {
  auto value = parsePropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
	<dict>
		<key>name</key>
		<string>成长</string>
		<!-- a comment -->
		<key>code</key>
		<integer>201</integer>
	</dict>
	<string/>
</array>
</plist>
)");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, Value::parse(R"([{"name": "成长", "code": 201}, ""])"));
}

struct BrokenCase {
  const char* name;
  const char* xml;
  const char* says;
};

class BrokenPropertyListTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPropertyListTest, GivesAClearErrorAndLeavesTheFileAsItWas) {
  test_support::TempFolder folder;
  const fs::path file = folder / "homeItems.plist";
  ASSERT_TRUE(writeFileAtomically(file, std::string_view(GetParam().xml)).ok());
  const auto read = readPropertyList(file);
  ASSERT_FALSE(read);
  const std::string& error = read.error().description;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(readFile(file), dataFromString(GetParam().xml));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPropertyListTest,
    ::testing::Values(
        BrokenCase{"truncated", "<plist><array><string>a</string>", "not XML"},
        BrokenCase{"notAPlist", "<html><body/></html>", "not <plist>"},
        BrokenCase{"emptyPlist", "<plist version=\"1.0\"></plist>", "holds no value"},
        BrokenCase{"badInteger", "<plist><array><integer>12a</integer></array></plist>", "not an integer"},
        BrokenCase{"keyWithoutValue", "<plist><dict><key>a</key></dict></plist>", "has no value"},
        BrokenCase{"unknownElement", "<plist><date>2015-01-01</date></plist>", "unsupported element <date>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyListTest, AValueItCannotHoldKeepsTheOldFile) {
  test_support::TempFolder folder;
  const fs::path file = folder / "homeItems.plist";
  ASSERT_TRUE(writePropertyList(file, Value::array({"old"})));
  const auto refused = writePropertyList(file, Value::array({"new", nullptr}));
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().description.find("null"), std::string::npos) << refused.error();
  EXPECT_EQ(readPropertyList(file).value(), Value::array({"old"}));

  const auto missing = readPropertyList(folder / "missing.plist");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().description.find("missing.plist"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace kit

/*
 * Checks the crash-report path from end to end. A crash in a child process leaves a report file,
 * and the next start turns that file into the stored "ExceptionError" entry. The launch then posts
 * the entry to /ClientInfo and drops it only once the server accepts it. The upload table scripts
 * the server's reply and compares the posted form with the stored report field by field. The
 * crash-handler fixture runs each crash under EXPECT_EXIT and then plays the next start with
 * saveLastReport, and the remaining tests cover the report writer and the machine-to-model name
 * table.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/CrashReportFile.h"
#include "app/DeviceModelName.h"
#include "app/NdUncaughtExceptionHandler.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/text/Utf8Text.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "tests/app/startup/StartupTest.h"
#include "tests/support/TestHome.h"

namespace startup_test {
namespace {

using startup_test::PrintTo;

using test_support::ScriptedReply;

// A report as a previous run left it, with every value a string; the upload test expects each one
// posted unchanged under its own key.
const kit::Value kWaitingReport = {{"account_id", "42"},
                                   {"catge", "0"},
                                   {"phone_device_no", "DEV-1"},
                                   {"phone_model", "iPhone Simulator"},
                                   {"system_version", "6.1"},
                                   {"app_version", "1.0.0"},
                                   {"exception_message", "point:(null) name:SIGSEGV reason:Segmentation fault "},
                                   {"network_type", "WIFI"}};

// One scripted /ClientInfo reply, and whether the stored report must be gone after the launch has
// handled it.
struct UploadCase {
  const char* name;
  ScriptedReply reply;
  bool removed;
};

class CrashReportUploadTest : public StartupTest, public ::testing::WithParamInterface<UploadCase> {};

// Only a reply whose state reads 200, as a number or as text, with an HTTP success and a JSON
// body, removes the report. The refusal, a 500 carrying state 200, and an HTML body all leave it
// for a later start.
TEST_P(CrashReportUploadTest, StaysStoredUntilTheServerAcceptedIt) {
  const UploadCase& c = GetParam();
  passGuide();
  FuncPublic::SaveDefaultInfo(kWaitingReport, "ExceptionError");
  school->script("/ClientInfo", c.reply);
  launch();
  // Waiting for the request and then for every scripted reply makes sure the delegate has handled
  // the answer before the stored entry is checked.
  ASSERT_TRUE(waitFor([&] { return requestCount("/ClientInfo") == 1; }));
  ASSERT_TRUE(waitForReplies());

  const auto posted = school->requests("/ClientInfo").at(0).form;
  // Each stored field must reach the form as its string value; the form may carry further keys,
  // such as the signature checked next.
  for (const auto& [key, value] : kWaitingReport.items()) EXPECT_EQ(posted.at(key), value.get<std::string>()) << key;
  // Only the presence of the signature is checked, not its value.
  EXPECT_TRUE(posted.contains("sign"));
  EXPECT_EQ(FuncPublic::GetDefaultInfo("ExceptionError").is_null(), c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrashReportUploadTest,
    ::testing::Values(UploadCase{"Accepted", ScriptedReply::json({{"state", 200}, {"msg", ""}}), true},
                      UploadCase{"AcceptedAsText", ScriptedReply::json({{"state", "200"}, {"msg", ""}}), true},
                      UploadCase{"Refused", ScriptedReply::json({{"state", 0}, {"msg", "参数错误"}}), false},
                      UploadCase{"ServerError", ScriptedReply::json({{"state", 200}}, 500), false},
                      UploadCase{"NotJson", ScriptedReply::text("<html>busy</html>"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored entry that is a plain string rather than a dictionary is neither posted nor deleted.
// Waiting for /Version lets the launch's requests go out before /ClientInfo is counted.
TEST_F(StartupTest, AWaitingReportThatIsNoDictionaryStaysAndIsNotPosted) {
  passGuide();
  FuncPublic::SaveDefaultInfo("garbled", "ExceptionError");
  launch();
  ASSERT_TRUE(waitFor([&] { return requestCount("/Version") == 1; }));
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(requestCount("/ClientInfo"), 0u);
  EXPECT_EQ(FuncPublic::GetDefaultInfo("ExceptionError"), "garbled");
}

// Crashes happen in a child process; the test process stands for the next start.
class CrashHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fast death-test style forks and runs the crash in the child directly, so the child
    // inherits this state; the saved device number must come back as phone_device_no.
    GTEST_FLAG_SET(death_test_style, "fast");
    FuncPublic::SaveDefaultInfo("DEV-1", "APPUUID_P");
  }

  // Plays the next start: the report file must become the stored entry and be deleted in the same
  // step, and the entry is returned for comparison.
  static kit::Value nextStartsReport() {
    EXPECT_TRUE(NdUncaughtExceptionHandler::saveLastReport());
    EXPECT_FALSE(std::filesystem::exists(NdUncaughtExceptionHandler::reportFilePath()));
    return FuncPublic::GetDefaultInfo("ExceptionError");
  }

  // Supplies the folder in which the writer test puts its own report file.
  test_support::TestHome testHome_{"crash-test"};
};

// Installs the handler only inside the child, so the test process keeps its own handlers, and then
// raises the signal that the report must name.
void crashWith(int signal) {
  NdUncaughtExceptionHandler::setDefaultHandler();
  std::raise(signal);
}

// The tab and the newline in this reason come back as spaces in the report, as the expected
// message below shows.
[[noreturn]] void failDeepDown() { throw std::runtime_error("disk\tfull\nagain"); }

// An exception leaving a function that promised none is one no code can catch.
void leaveUncaught() noexcept {
  // The exception escaping the noexcept function calls std::terminate, and the test expects the
  // child to be killed by SIGABRT once the handler has written its report.
  NdUncaughtExceptionHandler::setDefaultHandler();
  failDeepDown();
}

TEST_F(CrashHandlerTest, AFatalSignalLeavesAReportForTheNextStart) {
  // The stored id must become account_id, while the token and the messaging password of this login
  // must appear nowhere in the report.
  UserData::setUserData({{"id", "42"}, {"token", "T-SECRET"}, {"easemob_password", "im-pw"}}, 1);
  EXPECT_EXIT(crashWith(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "");

  const kit::Value report = nextStartsReport();
  // phone_model, system_version and network_type come from the same helpers the handler uses, so
  // this expectation holds on any machine; catge and app_version are fixed values.
  EXPECT_EQ(report, (kit::Value{{"account_id", "42"},
                                {"catge", "0"},
                                {"phone_device_no", "DEV-1"},
                                {"phone_model", NdUncaughtExceptionHandler::Getplatform()},
                                {"system_version", kit::Device::systemVersion()},
                                {"app_version", "1.0.0"},
                                {"exception_message", "point:(null) name:SIGSEGV reason:Segmentation fault "},
                                {"network_type", NdUncaughtExceptionHandler::GetNetWorkType()}}));
  // dump() covers keys and values alike, so the credentials are searched for across the whole
  // report.
  EXPECT_EQ(report.dump().find("T-SECRET"), std::string::npos);
  EXPECT_EQ(report.dump().find("im-pw"), std::string::npos);
}

TEST_F(CrashHandlerTest, AnUncaughtExceptionLeavesItsTypeAndReason) {
  EXPECT_EXIT(leaveUncaught(), ::testing::KilledBySignal(SIGABRT), "");

  const kit::Value report = nextStartsReport();
  const std::string message = report.value("exception_message", "");
  // The point part depends on where the exception was thrown, so only its label is fixed.
  EXPECT_TRUE(message.starts_with("point:")) << message;
  // The name is the exception's type, and the reason is its what() with the tab and the newline
  // turned into spaces, followed by one trailing space as in the signal reports.
  EXPECT_TRUE(message.ends_with(" name:std::runtime_error reason:disk full again ")) << message;
  EXPECT_EQ(report["account_id"], "");  // nobody was logged in
}

TEST_F(CrashHandlerTest, OnlyTheLastCrashBeforeAStartIsKept) {
  EXPECT_EXIT(crashWith(SIGSEGV), ::testing::KilledBySignal(SIGSEGV), "");
  // This run keeps the first report as waiting, then crashes again before anything is posted.
  EXPECT_EXIT(crashWith(SIGFPE), ::testing::KilledBySignal(SIGFPE), "");

  // The earlier SIGSEGV report doesn't survive: the next start reads only the SIGFPE one.
  EXPECT_EQ(nextStartsReport()["exception_message"], "point:(null) name:SIGFPE reason:Floating point exception ");
}

TEST_F(CrashHandlerTest, ARunWithoutACrashLeavesNoReport) {
  { CrashReportFile file(NdUncaughtExceptionHandler::reportFilePath(), {{"app_version", "1.0.0"}}); }
  // A report file that was opened and closed without a write counts as no report, so
  // saveLastReport answers false and stores nothing.
  EXPECT_FALSE(NdUncaughtExceptionHandler::saveLastReport());
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("ExceptionError").is_null());
}

TEST_F(CrashHandlerTest, AReportIsWrittenOnceAndCutOnlyBetweenCharacters) {
  const std::filesystem::path path = testHome_.folder() / "report.txt";
  std::string reason;
  // 2000 three-byte UTF-8 characters make 6000 bytes after a 27-byte prefix, so the message must
  // be cut.
  for (int i = 0; i < 2000; ++i) reason += "汉";
  {
    // A prefix of an odd length puts the end of the buffer inside a character.
    CrashReportFile file(path, {{"app_version", "1.0.10"}});
    // The first write succeeds even though it overflows. Tab, CR and LF each become one space, so
    // the "\r\n" gives two spaces in the expected text.
    EXPECT_TRUE(file.write({"point:p\tq name:n\r\nm reason:", reason.c_str(), " "}));
    // A second write on the same file is refused, so only the first message is kept.
    EXPECT_FALSE(file.write({"point:(null) name:SIGABRT reason:Aborted "}));
  }

  // take reads the fields and removes the file, which is why the second take at the end finds
  // nothing.
  const auto fields = CrashReportFile::take(path);
  ASSERT_TRUE(fields);
  EXPECT_EQ((*fields)["app_version"], "1.0.10");
  const std::string message = (*fields)[CrashReportFile::messageKey];
  EXPECT_TRUE(message.starts_with("point:p q name:n  m reason:汉汉")) << message.substr(0, 40);
  EXPECT_TRUE(Utf8Text::isValid(message));
  // The message must stay below capacity but fall less than 48 bytes short of it, so the cut loses
  // only the tail that doesn't fit.
  EXPECT_LT(message.size(), CrashReportFile::capacity);
  EXPECT_GT(message.size(), CrashReportFile::capacity - 48);
  EXPECT_FALSE(CrashReportFile::take(path)) << "a report is handed over once";
}

// Known machine identifiers map to model names and x86_64 maps to the simulator name, while
// anything else, even an empty string, comes back as given.
TEST(DeviceModelNameTest, NamesKnownIdentifiersAndKeepsOthers) {
  const struct {
    const char* machine;
    const char* name;
  } cases[] = {
      {"iPhone1,1", "iPhone 2G (A1203)"},
      {"iPhone3,2", "iPhone 4 (A1332)"},
      {"iPhone5,4", "iPhone 5c (A1507/A1516/A1526/A1529)"},
      {"iPhone8,2", "iPhone 6s Plus"},
      {"iPad2,4", "iPad 2 (A1395+New Chip)"},
      {"x86_64", "iPhone Simulator"},
      {"aarch64", "aarch64"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceModelName::of(c.machine), c.name) << c.machine;
}

}  // namespace
}  // namespace startup_test

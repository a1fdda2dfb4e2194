/*
 * Runs the layer check over the real source tree, failing once per violation with its description.
 * It then runs the check over small trees written into a temporary folder, to pin the rules down.
 * The fixture writes each file, creating its folders first, and turns the results of
 * findViolations into described strings. These arrive sorted by top folder and then by path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "IncludeRules.h"
#include "tests/support/TempFolder.h"

namespace layering {
namespace {

TEST(LayeringTest, EveryIncludeStaysWithinItsLayer) {
  // Each violation is reported as its own failure, so all of them show at once.
  for (const auto& violation : findViolations(POMARU_SOURCE_DIR)) ADD_FAILURE() << describe(violation);
}

class LayeringFixtureTest : public ::testing::Test {
 protected:
  void write(const std::string& file, const std::string& text) {
    const auto path = root.path() / file;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before findViolations reads it.
    std::ofstream(path) << text;
  }

  std::vector<std::string> violations() {
    std::vector<std::string> texts;
    for (const auto& violation : findViolations(root.path())) texts.push_back(describe(violation));
    return texts;
  }

  test_support::TempFolder root;
};

TEST_F(LayeringFixtureTest, RefusesIncludesThatReachUpOrPastTheKit) {
  write("core/api/Client.cpp", "#include \"core/http/Body.h\"\n#include \"app/AppDelegate.h\"\n");
  write("app/frame/Base.h", "#include \"widgets/QAlert.h\"\n  #  include \"account/Login.h\"\n");
  write("widgets/Canvas.cpp", "#include <cairo.h>\n#include <string>\n");
  write("kit/foundation/Log.h", "#include \"kit/ui/View.h\"\n");
  write("server/Store.cpp", "#include \"core/api/PmrRequest.h\"\n#include <httplib.h>\n#include <sqlite3.h>\n");
  write("server/Router.cpp", "#include <microhttpd.h>\n");
  write("server/http/Server.cpp", "#include <microhttpd.h>\n");

  // core/http/ lies in core's own layer, widgets/ is allowed for app/frame/, and <string> is not a
  // wrapped library, so those lines give nothing. server/http/ may include microhttpd and all of
  // server/ may include httplib, so those pass too.
  EXPECT_EQ(violations(), (std::vector<std::string>{
                              "app/frame/Base.h:2: account/Login.h (app/frame/ may not use account/)",
                              "core/api/Client.cpp:2: app/AppDelegate.h (core/ may not use app/)",
                              "kit/foundation/Log.h:1: kit/ui/View.h (kit/foundation/ may not use kit/ui/)",
                              "server/Router.cpp:1: microhttpd.h (server/ reaches a library only kit and services use)",
                              "server/Store.cpp:1: core/api/PmrRequest.h (server/ may not use core/api/)",
                              "server/Store.cpp:3: sqlite3.h (server/ reaches a library only kit and services use)",
                              "widgets/Canvas.cpp:1: cairo.h (widgets/ reaches a library only kit and services use)",
                          }));
}

TEST_F(LayeringFixtureTest, ScreensFoldersShareOneLayerAndTheShellSitsAboveThem) {
  write("account/Profile.cpp", "#include \"chat/ChatVC.h\"\n#include \"app/frame/BaseViewController.h\"\n");
  write("chat/ChatVC.cpp", "#include \"home/UserDetailVC.h\"\n");
  write("app/AppDelegate.cpp", "#include \"feeds/GrowViewController.h\"\n#include \"app/frame/Navi.h\"\n");
  // kit/ui/ may use both the wrapped libraries and kit/gfx/.
  write("kit/ui/View.cpp", "#include <cairo.h>\n#include \"kit/gfx/Canvas.h\"\n");
  // tests/ lies outside every layer, so even its includes of app/ and SDL pass.
  write("tests/core/Anything.cpp", "#include \"app/AppDelegate.h\"\n#include <SDL.h>\n");

  EXPECT_EQ(violations(), std::vector<std::string>{});
}

}  // namespace
}  // namespace layering

/*
 * Drives a web view against a loopback server and checks both what its delegate hears and what the
 * view shows. The cases cover image addresses read against the page's base, link taps that load in
 * the same view, scrolling, load failures, titles, refused schemes, and a newer load replacing a
 * slow one. Each test counts ended loads cumulatively and passes the running total to waitForEnds,
 * because the recording delegate keeps the events of earlier loads.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "kit/net/UrlError.h"

namespace kit {
namespace {

using ::testing::ElementsAre;

// A linear membership test over the requested paths; their order does not matter.
bool contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

using WebViewTest = WebViewFixture;

TEST_F(WebViewTest, ReadsImageAddressesAgainstTheBaseOfAStringOrOfThePage) {
  // The references are root-relative, relative and parent: against /notice/view.html they become
  // /p/root.png, /notice/rel.png and /up.png.
  const std::string html = "<p>图<img src='/p/root.png'><img src='rel.png'><img src='../up.png'></p>";
  servePage("/notice/view.html", html);
  for (const char* path : {"/p/root.png", "/notice/rel.png", "/up.png"})
    serveImage(path, Color::rgb(200, 0, 0), {20, 10});
  server.start();

  struct Case {
    const char* name;
    std::function<void()> load;
  };
  // Both ways of loading must give the same base and the same three requests. The second case
  // repeats requests already made, so it checks only that the paths are present.
  const Case cases[] = {
      {"string with a base address", [&] { webView->loadHTMLString(html, server.url("/notice/view.html")); }},
      {"page from an address", [&] { load(server.url("/notice/view.html")); }},
  };
  std::size_t loads = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.load();
    // Pre-increment makes the target 1 and then 2, because ends accumulate across the cases.
    ASSERT_TRUE(waitForEnds(++loads));
    EXPECT_EQ(delegate->events.back(), "finish") << "finish comes once the images are in";
    EXPECT_EQ(webView->baseUrl(), server.url("/notice/view.html"));
    const auto paths = requestedPaths();
    for (const char* path : {"/p/root.png", "/notice/rel.png", "/up.png"}) EXPECT_TRUE(contains(paths, path)) << path;
    EXPECT_GE(webView->scrollView().contentSize().height, 10) << "the images take room";
  }
  // Exactly one start and one finish per load, in order.
  EXPECT_THAT(delegate->events, ElementsAre("start", "finish", "start", "finish"));
}

// An empty base leaves '/p/a.png' unresolvable, so nothing is requested, yet the load still
// finishes.
TEST_F(WebViewTest, WithoutABaseRelativeImagesAreNotFetchedAndThePageStillFinishes) {
  server.start();
  webView->loadHTMLString("<p>没有图片<img src='/p/a.png'></p>", "");
  ASSERT_TRUE(waitForEnds(1));
  EXPECT_THAT(delegate->events, ElementsAre("start", "finish"));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebViewTest, ATappedLinkLoadsInTheSameView) {
  servePage("/first.html",
            "<html><head><title>第一页</title></head><body style='margin:0'>"
            "<a href='second.html' style='display:block;font-size:40px;line-height:60px'>下一页</a></body></html>");
  servePage("/second.html", "<html><head><title>第二页</title></head><body>到了</body></html>");
  server.start();
  load(server.url("/first.html"));
  ASSERT_TRUE(waitForEnds(1));

  // The body margin is zero and the link is a block 60 points tall at the top, so (40, 30) falls
  // inside it.
  ui.tapAt({40, 30});
  ASSERT_TRUE(waitForEnds(2));
  EXPECT_THAT(delegate->titles, ElementsAre("第一页", "第二页"));
  EXPECT_EQ(webView->baseUrl(), server.url("/second.html"));

  // Tapping empty space starts no load, so the event count stays at the four from the two earlier
  // loads.
  ui.tapAt({300, 400});  // no link there
  ui.settle();
  EXPECT_EQ(delegate->events.size(), 4u);
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewTest, ALongPageScrollsAndALinkBelowTheFoldIsTappedWhereItIsShown) {
  std::string html = "<body style='margin:0;font-size:20px;line-height:40px'>";
  for (int i = 0; i < 40; ++i) html += "<p style='margin:0'>第" + std::to_string(i) + "段</p>";
  html += "<a href='/end.html' style='display:block;line-height:80px'>最后</a></body>";
  servePage("/long.html", html);
  servePage("/end.html", "<title>结尾</title>");
  server.start();
  load(server.url("/long.html"));
  ASSERT_TRUE(waitForEnds(1));
  const double height = webView->scrollView().contentSize().height;
  // Forty paragraphs of 40 points plus the 80-point link make 1680.
  ASSERT_NEAR(height, 40 * 40 + 80, 1);

  // Scrolled to the bottom, the link's 80-point block fills the last 80 points of the 603-point
  // view, so a tap 40 points above the bottom hits its middle.
  webView->scrollView().setContentOffset({0, height - 603});
  ui.settle();
  ui.tapAt({40, 603 - 40});
  ASSERT_TRUE(waitForEnds(2));
  // The long page has no title element, so its recorded title is empty.
  EXPECT_THAT(delegate->titles, ElementsAre("", "结尾"));
  EXPECT_EQ(webView->scrollView().contentOffset().y, 0) << "a new page starts at its top";
}

TEST_F(WebViewTest, AFailedLoadLeavesTheViewBlankAndSaysWhy) {
  server.start();
  webView->loadHTMLString("<title>旧页</title><p>旧内容</p>", "");
  ASSERT_TRUE(waitForEnds(1));
  // The port is saved before stopping, so the next address points at a port with nothing
  // listening.
  const int closedPort = server.port();
  server.stop();

  load("http://127.0.0.1:" + std::to_string(closedPort) + "/gone.html");
  ASSERT_TRUE(waitForEnds(2));
  EXPECT_THAT(delegate->events, ElementsAre("start", "finish", "start", "fail"));
  // errors.at(0) holds this load's error, because the first load finished rather than failed.
  EXPECT_EQ(delegate->errors.at(0).code, UrlErrorCannotConnectToHost);
  EXPECT_EQ(webView->title(), "");
  // A failed load clears the earlier content: no title is left and the content height is zero.
  EXPECT_EQ(webView->scrollView().contentSize().height, 0);
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewTest, TheTitleIsTheDocumentsOwnOrEmpty) {
  server.start();
  const std::pair<const char*, const char*> cases[] = {
      {"<html><head><title>园区通知</title></head><body>x</body></html>", "园区通知"},
      {"<html><head><title></title></head><body>x</body></html>", ""},
      {"<p>no head at all</p>", ""},
  };
  std::size_t loads = 0;
  for (const auto& [html, title] : cases) {
    webView->loadHTMLString(html, "");
    ASSERT_TRUE(waitForEnds(++loads));
    EXPECT_EQ(delegate->titles.back(), title) << html;
    EXPECT_EQ(webView->title(), title) << html;
  }
}

TEST_F(WebViewTest, RefusesEveryOtherSchemeAndStaysBlank) {
  servePage("/page.html", "<title>页</title><a href='file:///etc/passwd' style='font-size:40px'>文件</a>");
  server.start();
  std::size_t loads = 0;
  // notice.html has no scheme and there is no base, so it is refused like the other addresses.
  for (const char* address : {"ftp://127.0.0.1/a", "file:///etc/passwd", "javascript:alert(1)", "notice.html"}) {
    load(address);
    ASSERT_TRUE(waitForEnds(++loads)) << address;
    EXPECT_EQ(delegate->events.back(), "fail") << address;
    EXPECT_EQ(delegate->errors.back().code, UrlErrorUnsupportedUrl) << address;
    EXPECT_EQ(webView->title(), "") << address;
  }
  // None of the refused addresses reached the server.
  EXPECT_TRUE(server.requests().empty());

  // A link to such an address is refused the same way.
  load(server.url("/page.html"));
  ASSERT_TRUE(waitForEnds(++loads));
  // The tap lands on the large link text near the top left. Following the link ends with the same
  // unsupported-address failure.
  ui.tapAt({20, 20});
  ASSERT_TRUE(waitForEnds(++loads));
  EXPECT_EQ(delegate->errors.back().code, UrlErrorUnsupportedUrl);
}

TEST_F(WebViewTest, ANewLoadSupersedesOneStillOnItsWay) {
  server.route("GET", "/slow.html", [](const httplib::Request&, httplib::Response& response) {
    // The handler sleeps 300 ms so that the string load can end first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    response.set_content("<title>慢</title>", "text/html");
  });
  server.start();
  load(server.url("/slow.html"));
  // The string load is started while the slow fetch is still on its way.
  webView->loadHTMLString("<title>快</title>", "");
  ASSERT_TRUE(waitForEnds(1));
  // Waits half a second longer than the server's delay, so a late finish of the slow page would
  // show up among the titles.
  RunLoop::main().runUntil([] { return false; }, 0.5);
  EXPECT_THAT(delegate->titles, ElementsAre("快"));
  EXPECT_EQ(webView->title(), "快");
}

}  // namespace
}  // namespace kit

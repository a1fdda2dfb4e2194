/*
 * Checks the home-screen requests of the client service: advert lists, the kindergarten page, the
 * external-link lookup, the HTML pages it serves and the login they all need. JSON requests go
 * through the fixture's post, while get and fetch issue plain GETs with httplib, get on the
 * service itself and fetch on any address the service handed out. pathOf splits such an address so
 * fetch can build a client for its base and request its path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <httplib.h>

#include "tests/server/client/ClientFixture.h"

namespace client_test {
namespace {

class HomeTest : public ClientTest {
 protected:
  // A GET on the service itself, as the web view sends it.
  httplib::Result get(const std::string& path) { return fetch(apiBaseUrl() + path); }
  // A GET of an address the service handed out, wherever it points.
  static httplib::Result fetch(const std::string& url) {
    const auto path = pathOf(url);
    // The base is the address with its path cut off the end, so the client talks to whichever host
    // the address names.
    httplib::Client client(url.substr(0, url.size() - path.size()));
    return client.Get(path);
  }
  static std::string pathOf(const std::string& url) {
    const auto host = url.find("//");
    // The path starts at the first slash after "//", or at the first slash at all when there is no
    // scheme; with no slash the path is empty and the base is the whole address.
    const auto path = url.find('/', host == std::string::npos ? 0 : host + 2);
    return path == std::string::npos ? "" : url.substr(path);
  }
};

TEST_F(HomeTest, TheAdvertListsHaveABannerForEveryPlaceThatShowsThemAndEachPictureIsServed) {
  logIn();
  const auto answer = post("/advert/lists", kit::Value::object());
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const kit::Value& lists = answer.reply["data"];
  // Each place must be present as a non-empty array, using the key names exactly as the service
  // returns them.
  for (const char* place : {"sign", "cousre", "food", "class_a", "school", "grow"}) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(lists.contains(place) && lists[place].is_array() && !lists[place].empty());
    for (const auto& banner : lists[place]) {
      // A missing link_type defaults to "0", which falls outside the accepted range of 1 to 11.
      const int linkType = std::stoi(banner.value("link_type", "0"));
      EXPECT_TRUE(linkType >= 1 && linkType <= 11);
      // Every banner's picture must be served under /img/.
      const auto picture = get("/img/" + banner.value("pic", ""));
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->status, 200);
    }
  }
}

TEST_F(HomeTest, TheKindergartenPageIsTheCallersOwnWithItsLogo) {
  logIn();
  const auto answer = post("/Kindergarten", {{"kindergarten_id", "1"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const kit::Value& page = answer.reply["data"];
  EXPECT_EQ(page.value("name", ""), "芽芽屋幼儿园");
  EXPECT_EQ(pathOf(page.value("url", "")), "/Html5/pages/kindergarten-1.html");

  const auto html = fetch(page.value("url", ""));
  ASSERT_TRUE(html);
  EXPECT_EQ(html->status, 200);
  EXPECT_EQ(html->get_header_value("Content-Type"), "text/html; charset=utf-8");
  // The page must show the same logo file the JSON names, through an img tag under /img/.
  EXPECT_NE(html->body.find("src=\"/img/" + page.value("logo", "") + "\""), std::string::npos);
  const auto logo = get("/img/" + page.value("logo", ""));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->status, 200);

  struct Case {
    std::string id;
    std::string msg;
  };
  // Another kindergarten's id and an id with trailing text after the number are both refused with
  // the same message.
  for (const auto& c : std::vector<Case>{{"2", "只能查看本园的简介"}, {"1 OR 1=1", "只能查看本园的简介"}}) {
    const auto refused = post("/Kindergarten", {{"kindergarten_id", c.id}});
    EXPECT_EQ(refused.state(), 400) << c.id;
    EXPECT_EQ(refused.reply.value("msg", ""), c.msg);
  }
}

TEST_F(HomeTest, TheChildrensLinkIsALocalPageAndOtherNamesAreUnknown) {
  logIn();
  const auto answer = post("/ExternalLinks", {{"name", "beva"}});
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const std::string url = answer.reply.value("data", "");
  EXPECT_EQ(pathOf(url), "/Html5/pages/children.html");
  const auto html = fetch(url);
  ASSERT_TRUE(html);
  EXPECT_EQ(html->status, 200);
  EXPECT_NE(html->body.find("儿童乐园"), std::string::npos);

  const auto unknown = post("/ExternalLinks", {{"name", "elsewhere"}});
  EXPECT_EQ(unknown.state(), 404);
  EXPECT_EQ(unknown.reply.value("msg", ""), "链接不存在");
}

TEST_F(HomeTest, OnlyNamedPagesAreServed) {
  // A missing page, a parent step plain or percent-encoded and a different letter case all give
  // 404, so only exact page names are served.
  for (const char* path : {"/Html5/pages/missing.html", "/Html5/pages/../home.json", "/Html5/pages/%2e%2e%2fhome.html",
                           "/Html5/pages/Children.html"}) {
    const auto answer = get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
}

TEST_F(HomeTest, TheHomeRequestsNeedALogin) {
  for (const char* path : {"/advert/lists", "/Kindergarten", "/ExternalLinks"}) {
    // Without logIn each request gets 403; the parameters cover what both the kindergarten and
    // link requests ask for.
    const auto answer = post(path, {{"kindergarten_id", "1"}, {"name", "beva"}});
    EXPECT_EQ(answer.state(), 403) << path << answer.reply.dump();
  }
}

}  // namespace
}  // namespace client_test

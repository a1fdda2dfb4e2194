/*
 * Checks how page HTML is built from messages: escaped turns HTML-special characters into
 * entities, messagePage escapes the plain parts of a HomeApi::webMessage while its content stays
 * markup, and wrapped points root-relative image sources at an image host and adds a body style.
 * Only the produced text is compared, so no screen is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/HomeApi.h"
#include "home/web/WebPageHtml.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(WebPageHtmlTest, PlainTextsAreEscapedAndBodiesStayHtml) {
  // The ampersand in A&B becomes &amp; once, double quotes become &quot; and single quotes &#39;.
  EXPECT_EQ(WebPageHtml::escaped("<b>\"A&B\"</b> '1'"), "&lt;b&gt;&quot;A&amp;B&quot;&lt;/b&gt; &#39;1&#39;");

  const std::string page =
      WebPageHtml::messagePage(HomeApi::webMessage({{"time", "<script>x</script>"}, {"content", "<p>正文</p>"}}));
  EXPECT_TRUE(contains(page, "&lt;script&gt;x&lt;/script&gt;"));
  // The time field is plain text, so no literal script tag may survive anywhere in the page.
  EXPECT_FALSE(contains(page, "<script>"));
  EXPECT_TRUE(contains(page, "<p>正文</p>"));
  EXPECT_TRUE(contains(page, "<hr color='#eee' size='1' >"));
}

TEST(WebPageHtmlTest, AMessageThatIsNoDictionaryGivesEmptyParts) {
  // A plain string gives the same page as an empty object, so a message that is no dictionary
  // reads as one with no fields.
  EXPECT_EQ(WebPageHtml::messagePage(HomeApi::webMessage("text")),
            WebPageHtml::messagePage(HomeApi::webMessage(kit::Value::object())));
  // A null message still closes the content div, with nothing inside it.
  EXPECT_TRUE(contains(WebPageHtml::messagePage(HomeApi::webMessage(nullptr)), "margin-top:5px'></div>"));
}

TEST(WebPageHtmlTest, RootRelativeImagesJoinTheImageHostWithOneSlash) {
  struct Case {
    const char* base;
    const char* html;
    const char* expected;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8020/img/", "<img src=\"/p/a.jpg\">", "<img src=\"http://127.0.0.1:8020/img/p/a.jpg\">"},
      {"http://127.0.0.1:8020/img", "<img src=\"/p/a.jpg\">", "<img src=\"http://127.0.0.1:8020/img/p/a.jpg\">"},
      {"http://h/img/", "<img src=\"/a.jpg\"><img src=\"/b.jpg\">",
       "<img src=\"http://h/img/a.jpg\"><img src=\"http://h/img/b.jpg\">"},
      {"http://h/img/", "<img src=\"http://x/a.jpg\">", "<img src=\"http://x/a.jpg\">"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    const std::string page = WebPageHtml::wrapped(c.html, c.base);
    EXPECT_TRUE(contains(page, c.expected)) << page;
    EXPECT_TRUE(contains(page, "body{padding:0px;margin:15px ;word-break:break-all;}"));
  }
}

}  // namespace

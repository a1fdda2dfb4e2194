/*
 * Builds the HTML strings the web viewer loads. A notice or a system message becomes a centred
 * header over a grey rule and a body block. wrapped then adds the body style and rewrites
 * root-relative image sources. Header texts go through escaped, while bodies are inserted
 * unchanged.
 */
#include "home/web/WebPageHtml.h"

#include "home/notices/NoticeModel.h"

namespace {

constexpr std::string_view kRule = "<hr color='#eee' size='1' >";
constexpr std::string_view kBodyStyle =
    "<style type=\"text/css\">body{padding:0px;margin:15px ;word-break:break-all;}</style>";

std::string bodyBlock(const std::string& html) {
  return "<div style='font-size:15px;line-height:20px;color:#444 ;margin-top:5px;'>" + html + "</div>";
}

}  // namespace

// Replaces, one char at a time, the five characters HTML reads as markup or quote ends: Tom & "Jo"
// becomes Tom &amp; &quot;Jo&quot;. Other bytes, UTF-8 included, pass through.
std::string WebPageHtml::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string WebPageHtml::noticePage(const NoticeModel& notice) {
  return "<div style='font-size:17px;font-weight:bold; text-align:center;width:100%'>" + escaped(notice.title()) +
         "</div>" + "<div style='font-size:13px; text-align:center;color:#aaa;width:100%;margin-top:5px'>发布者:" +
         escaped(notice.adder_user()) + "  时间:" + escaped(notice.add_time()) + "</div>" + std::string(kRule) +
         bodyBlock(notice.content());
}

std::string WebPageHtml::messagePage(const WebMessage& message) {
  return "<div style='font-size:15px; text-align:center;color:#888;width:100%;margin-top:5px'>" +
         escaped(message.time) + "</div>" + std::string(kRule) + bodyBlock(message.content);
}

std::string WebPageHtml::wrapped(std::string html, std::string_view imageBaseUrl) {
  html += kBodyStyle;
  std::string base(imageBaseUrl);
  if (base.empty() || base.back() != '/') base += '/';
  const std::string relative = "src=\"/";
  const std::string joined = "src=\"" + base;
  // The next search starts after the inserted text, so a source just joined is never matched
  // again. With base "img", the slash is appended first, so src="/p/a.jpg" becomes
  // src="img/p/a.jpg".
  for (auto at = html.find(relative); at != std::string::npos; at = html.find(relative, at + joined.size())) {
    html.replace(at, relative.size(), joined);
  }
  return html;
}

#pragma once

#include <string>
#include <string_view>

#include "home/web/WebMessage.h"

class NoticeModel;

// The HTML pages the web viewer composes. Plain texts (titles, names, times) are escaped so that
// they show as typed; a notice's or message's body is HTML and stays as it is.
class WebPageHtml {
 public:
  static std::string escaped(std::string_view text);
  // The notice's title, publisher and time over its body.
  static std::string noticePage(const NoticeModel& notice);
  // A system message: its time over its body.
  static std::string messagePage(const WebMessage& message);
  // The page with the viewer's body style, and root-relative image sources ("/p/a.jpg") joined to
  // the image host's base address with exactly one slash.
  static std::string wrapped(std::string html, std::string_view imageBaseUrl);

 private:
  WebPageHtml() = delete;
};

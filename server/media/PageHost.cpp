/*
 * Serves HTML pages from a folder. Each file is read at request time, and the configured image
 * prefix is written wherever the page holds the mark. Both routes pass their captured name to get,
 * which adds no check of its own, so the route patterns decide which files can be read.
 */
#include "server/media/PageHost.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "server/http/HttpRouter.h"
#include "server/routing/LoggedRoute.h"

namespace school {
namespace {

constexpr std::string_view kImagePrefixMark = "{{image_prefix}}";

std::string replacedAll(std::string text, std::string_view mark, const std::string& by) {
  // The search resumes after the inserted text, so a prefix that itself contains the mark is not
  // replaced again and the loop cannot run forever.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

}  // namespace

PageHost::PageHost(std::filesystem::path folder, std::string imagePrefix, const RequestLog& log)
    : folder_(std::move(folder)), imagePrefix_(std::move(imagePrefix)), log_(log) {}

void PageHost::install(HttpRouter& http) const {
  const auto answer = loggedRoute(log_, [this](const HttpRequest& request) { return get(request.matches.at(1)); });
  http.add("GET", "/Html5/pages/{[a-z0-9-]}.html", answer);
  // The application's own pages, asked for with its platform and version in the query.
  http.add("GET", "/Html5/Mobilev4/{about|help|download}", answer);
}

HttpResponse PageHost::get(const std::string& name) const {
  constexpr const char* kHtml = "text/html; charset=utf-8";
  // The file is read afresh on each request, so an edited page is served without a restart. A
  // missing or unreadable file gets the 404 page.
  std::ifstream in(folder_ / (name + ".html"), std::ios::binary);
  if (!in) return HttpResponse::text(404, kHtml, "<html><body><p>页面不存在</p></body></html>");
  std::ostringstream page;
  page << in.rdbuf();
  return HttpResponse::text(200, kHtml, replacedAll(page.str(), kImagePrefixMark, imagePrefix_));
}

}  // namespace school

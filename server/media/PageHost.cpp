#include "server/media/PageHost.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "server/routing/RequestLog.h"

namespace school {
namespace {

constexpr std::string_view kImagePrefixMark = "{{image_prefix}}";

std::string replacedAll(std::string text, std::string_view mark, const std::string& by) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

}  // namespace

PageHost::PageHost(std::filesystem::path folder, std::string imagePrefix, const RequestLog& log)
    : folder_(std::move(folder)), imagePrefix_(std::move(imagePrefix)), log_(log) {}

void PageHost::install(httplib::Server& server) {
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    get(request.matches[1].str(), response);
    log_.record(request.method, request.path, response.status, started);
  };
  server.Get(R"(/Html5/pages/([a-z0-9-]+)\.html)", answer);
  // The application's own pages, asked for with its platform and version in the query.
  server.Get(R"(/Html5/Mobilev4/(about|help|download))", answer);
}

void PageHost::get(const std::string& name, httplib::Response& response) const {
  std::ifstream in(folder_ / (name + ".html"), std::ios::binary);
  if (!in) {
    response.status = 404;
    response.set_content("<html><body><p>页面不存在</p></body></html>", "text/html; charset=utf-8");
    return;
  }
  std::ostringstream page;
  page << in.rdbuf();
  response.status = 200;
  response.set_content(replacedAll(page.str(), kImagePrefixMark, imagePrefix_), "text/html; charset=utf-8");
}

}  // namespace school

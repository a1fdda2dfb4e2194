#include "core/records/ShareInfoContent.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/api/PmrReply.h"
#include "core/context/Settings.h"
#include "core/helpers/FuncPublic.h"
#include "core/http/UrlText.h"
#include "core/text/NumberText.h"

namespace {

constexpr std::size_t kContentCharacters = 120;
constexpr const char* kDefaultTitle = "芽芽屋";
constexpr const char* kIcon = "icon";
constexpr const char* kThumbnailSuffix = "@100w_2o";
constexpr const char* kDownloadPath = "/download";

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offset after the first `count` characters (the text's size when it has fewer).
std::size_t offsetAfter(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t seen = 0; offset < text.size(); ++offset) {
    if (startsCharacter(text[offset]) && seen++ == count) break;
  }
  return offset;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += startsCharacter(byte) ? 1 : 0;
  return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  return std::string(text.substr(0, offsetAfter(text, count)));
}

std::string withoutLastCharacters(std::string_view text, std::size_t count) {
  const std::size_t length = characterCount(text);
  return firstCharacters(text, length > count ? length - count : 0);
}

// The path of the first media item's picture: a photo itself, a video's still; empty otherwise.
std::string firstMediaPicture(const kit::Value& piclist) {
  const kit::Value list = FuncPublic::objToArray(piclist);
  if (list.empty()) return {};
  const kit::Value first = FuncPublic::objToDic(list.front());
  const std::string res = PmrReply::text(first, "res");
  switch (NumberText::integerValue(PmrReply::text(first, "type"))) {
    case 0: return res;
    case 1: return withoutLastCharacters(res, 3) + "jpg";
    default: return {};
  }
}

std::string picture(const kit::Value& content) {
  const kit::Value& logo = PmrReply::field(content, "logo");
  if (!FuncPublic::isEmpty(logo)) return FuncPublic::fileUrl(logo).value_or(kIcon);
  const std::string path = firstMediaPicture(PmrReply::field(content, "piclist"));
  if (path.empty()) return kIcon;
  if (UrlText::isFullUrl(path)) return path + kThumbnailSuffix;
  return FuncPublic::fileUrl(path + kThumbnailSuffix).value_or(kIcon);
}

services::ShareContent shareContent(std::string text, std::string title, std::string url,
                                    std::vector<std::string> images) {
  services::ShareContent content;
  content.text = std::move(text);
  content.title = std::move(title);
  content.url = std::move(url);
  content.images = std::move(images);
  return content;
}

}  // namespace

services::ShareParameters ShareInfoContent::make(const kit::Value& content) {
  std::string title = PmrReply::text(content, "title");
  if (FuncPublic::isEmpty(title)) title = kDefaultTitle;
  std::string link = PmrReply::text(content, "share_url");
  if (FuncPublic::isEmpty(link)) link = downloadPage();
  const std::string text = firstCharacters(PmrReply::text(content, "content"), kContentCharacters);
  const std::string shortText = FuncPublic::isEmpty(text) ? title : text;
  const std::string image = picture(content);

  services::ShareParameters parameters;
  parameters.general = shareContent(text, title, link, {image});

  auto& sms = parameters.platformContent[services::SharePlatform::sms];
  sms = shareContent(text + " " + link, title, "", {});
  sms.type = services::ShareContentType::text;

  auto& moments = parameters.platformContent[services::SharePlatform::wechatMoments];
  moments = shareContent(shortText, shortText, link, {image});
  moments.thumbImage = image;

  parameters.platformContent[services::SharePlatform::weibo] = shareContent(shortText, shortText, link, {kIcon});
  return parameters;
}

std::string ShareInfoContent::downloadPage() { return Settings::shared().apiBaseUrl() + kDownloadPath; }

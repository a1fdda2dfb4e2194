/*
 * Validates a posted growth-record form into a GrowDraft or a refusal. read trims the text and
 * checks its length. It checks the optional height and weight as plain decimals within fixed
 * ranges, builds the media list from the poster's own uploads, and refuses a draft that has
 * neither text nor media. The media are either one video whose still image was also uploaded, or
 * photo keys up to kMostPhotos.
 */
#include "server/circles/GrowDraft.h"

#include <charconv>
#include <string_view>

#include "server/media/OwnUploads.h"
#include "server/routing/ApiCall.h"
#include "server/routing/TextLimits.h"
#include "server/seed/SeedVideos.h"

namespace school {
namespace {

constexpr int kPhoto = 0;
constexpr int kVideo = 1;

// Spaces and tabs only: line breaks are part of the text.
std::string_view trimmedOfBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // E.g. "  hi\t" gives first 2 and last 3, so the length is 2 and the result is "hi".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A plain decimal such as "105" or "17.5" within [least, most]; nothing otherwise.
bool isDecimalWithin(std::string_view text, double least, double most) {
  // Only digits and dots pass, so signs, exponents and spaces are refused before parsing. "1.2.3"
  // stops at its second dot and fails the stop == end check.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  double value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return error == std::errc() && stop == end && value >= least && value <= most;
}

// The media list of the poster's own uploaded keys, or why they are refused.
kit::Result<kit::Value, ApiRefusal> mediaOf(const std::string& reslist, const std::string& resType,
                                            const OwnUploads& uploads) {
  kit::Value piclist = kit::Value::array();
  // read maps an empty type to "0" before this check.
  if (resType != "0" && resType != "1") return refuse(ApiState::badRequest, "资源类型错误");
  // A video type with an empty list falls through to the photo path below.
  if (resType == "1" && !reslist.empty()) {
    const auto keys = kit::Value::parse(reslist, nullptr, false);
    if (!keys.is_array()) return refuse(ApiState::badRequest, "图片列表格式错误");
    // A video comes with its still image, which the feed shows before it plays.
    if (keys.size() != 1 || !keys.front().is_string() || !keys.front().get<std::string>().ends_with(".mp4")) {
      return refuse(ApiState::badRequest, "只能上传一个视频");
    }
    const std::string video = keys.front().get<std::string>();
    // Both the video and the still key that SeedVideos derives from it must be among the poster's
    // uploads.
    if (!uploads.contains(video) || !uploads.contains(SeedVideos::stillKeyOf(video))) {
      return refuse(ApiState::badRequest, "视频不存在，请重新上传");
    }
    piclist.push_back({{"type", kVideo}, {"res", video}});
    return piclist;
  }
  // A refusal from keysOf passes straight out; the photo count is capped at
  // GrowDraft::kMostPhotos.
  for (auto& key : KIT_TRY(uploads.keysOf(reslist, GrowDraft::kMostPhotos)))
    piclist.push_back({{"type", kPhoto}, {"res", std::move(key)}});
  return piclist;
}

}  // namespace

kit::Result<GrowDraft, ApiRefusal> GrowDraft::read(const ApiCall& call, const MediaFolder& media) {
  GrowDraft draft;
  draft.content = std::string(trimmedOfBlanks(call.field("content")));
  KIT_TRY(withinLimit(StoredText::growRecord, draft.content));
  draft.height = call.field("height");
  // E.g. "105" passes, while "45" or "105cm" is refused; an empty value means the height was not
  // given.
  if (!draft.height.empty() && !isDecimalWithin(draft.height, 50, 190))
    return refuse(ApiState::badRequest, "请输入正确的身高数据");
  draft.weight = call.field("weight");
  if (!draft.weight.empty() && !isDecimalWithin(draft.weight, 5, 90))
    return refuse(ApiState::badRequest, "请输入正确的体重数据");
  const std::string& resType = call.field("res_type");
  draft.piclist = KIT_TRY(mediaOf(call.field("reslist"), resType.empty() ? "0" : resType,
                                  OwnUploads{media, kFolder, call.session->accountId}));
  // Text made only of spaces, tabs and line breaks counts as empty here, even though trimming kept
  // the line breaks.
  if (draft.content.find_first_not_of(" \t\r\n") == std::string::npos && draft.piclist.empty()) {
    return refuse(ApiState::badRequest, "请输入文字或者选择图片");
  }
  // Only the exact value "1" turns syncing on.
  draft.syncToClass = call.field("sync_class") == "1";
  return draft;
}

}  // namespace school

/*
 * Decides which stored objects a posting login may attach. contains accepts a key only if it lies
 * in the form's folder, is stamped for the uploader by mayUpload, and exists as a regular file.
 * keysOf applies that test to every entry of a form's JSON list and fails the whole list on the
 * first bad entry.
 */
#include "server/media/OwnUploads.h"

#include <filesystem>
#include <system_error>

#include "kit/foundation/Value.h"
#include "server/media/MediaFolder.h"
#include "server/media/UploadRights.h"

namespace school {

bool OwnUploads::contains(std::string_view key) const {
  // The folder must be followed by "/", so folder "kid" does not accept "kidney/x".
  if (key.size() <= folder.size() || !key.starts_with(folder) || key[folder.size()] != '/') return false;
  if (!mayUpload(key, uploader)) return false;
  const auto path = media.pathOf(key);
  std::error_code ignored;
  // A file-system error counts as no file, so the check never throws.
  return path && std::filesystem::is_regular_file(*path, ignored);
}

kit::Result<std::vector<std::string>, ApiRefusal> OwnUploads::keysOf(std::string_view reslist, std::size_t most) const {
  std::vector<std::string> keys;
  if (reslist.empty()) return keys;
  // Text that does not parse is not an array, so it is refused as a bad format.
  const auto list = kit::Value::parse(reslist, nullptr, false);
  if (!list.is_array()) return refuse(ApiState::badRequest, "图片列表格式错误");
  // The count is checked before any key is looked at.
  if (list.size() > most) return refuse(ApiState::badRequest, "最多只能上传" + std::to_string(most) + "张照片");
  for (const auto& key : list) {
    if (!key.is_string() || !contains(key.get_ref<const std::string&>())) {
      // Non-string entries, foreign uploads and missing files all get the same refusal, so the
      // answer does not tell them apart.
      return refuse(ApiState::badRequest, "图片不存在，请重新上传");
    }
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

}  // namespace school

/*
 * Checks a form's list of uploaded keys against the media folder, and fails the whole list at its
 * first bad key.
 */
#include "server/media/UploadedKeys.h"

#include <filesystem>
#include <system_error>

#include "kit/foundation/Value.h"
#include "server/media/MediaFolder.h"

namespace school {

kit::Result<std::vector<std::string>, std::string> uploadedKeys(const MediaFolder& media, std::string_view reslist,
                                                                std::string_view folder, std::size_t most) {
  std::vector<std::string> keys;
  if (reslist.empty()) return keys;
  // Text that does not parse to an array fails with the format message.
  const auto list = kit::Value::parse(reslist, nullptr, false);
  if (!list.is_array()) return kit::failure(std::string("图片列表格式错误"));
  // The count is checked before any file, so too many keys fail even when every file exists.
  if (list.size() > most) return kit::failure("最多只能上传" + std::to_string(most) + "张照片");
  const std::string prefix = std::string(folder) + "/";
  for (const auto& key : list) {
    // A non-string entry, a key outside the folder, or a key the media folder maps to no path all
    // count as a missing picture.
    const auto path = key.is_string() && key.get<std::string>().starts_with(prefix)
                          ? media.pathOf(key.get<std::string>())
                          : std::nullopt;
    std::error_code ignored;
    // An error from the filesystem while checking also counts as a missing file.
    if (!path || !std::filesystem::is_regular_file(*path, ignored)) {
      return kit::failure(std::string("图片不存在，请重新上传"));
    }
    keys.push_back(key.get<std::string>());
  }
  return keys;
}

}  // namespace school

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Result.h"

namespace school {

// The bytes of the relay's attachments, one file each in one folder, named by the attachment:
// 32 lower-case hexadecimal digits (128 random bits) and the uploader's extension, as
// "0f3a….jpg". Nobody can guess a name; the relay still checks who asks for one.
class RelayAttachmentFiles {
 public:
  explicit RelayAttachmentFiles(std::filesystem::path folder);

  // A fresh name for a file of `extension` (1 to 5 lower-case letters or digits); nothing when
  // the extension is not one.
  static std::optional<std::string> newName(std::string_view extension);
  static bool isValidName(std::string_view name);

  // Writes the file whole or not at all.
  kit::Result<void> write(const std::string& name, std::string_view bytes) const;
  void remove(const std::string& name) const;
  // Where the file of a valid name is kept.
  std::filesystem::path pathOf(const std::string& name) const;

 private:
  const std::filesystem::path folder_;
};

}  // namespace school

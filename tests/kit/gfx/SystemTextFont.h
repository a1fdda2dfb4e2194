#pragma once

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace kit {

// The file the system's setup gives the text family's regular or bold face in, as the font
// system resolves it; none when the family is not installed.
inline std::optional<std::string> systemTextFontFile(bool bold = false) {
  FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "Noto Sans CJK SC:lang=zh-cn:weight=bold"
                                                                         : "Noto Sans CJK SC:lang=zh-cn"));
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, request, &result);
  FcPatternDestroy(request);
  std::optional<std::string> file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(family)) == "Noto Sans CJK SC" &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<char*>(path);
  }
  if (match) FcPatternDestroy(match);
  return file;
}

}  // namespace kit

#include "kit/gfx/StreamFontConfig.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
// Needs fontconfig.h and FreeType's header, included above.
#include <fontconfig/fcfreetype.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace kit {

namespace {

struct FaceLocation {
  std::string file;
  int index = 0;
  bool operator==(const FaceLocation&) const = default;
};

std::optional<FaceLocation> locationOf(const FcPattern* pattern) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
  return FaceLocation{reinterpret_cast<const char*>(file), index};
}

bool hasFamily(const FcPattern* pattern, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (family == reinterpret_cast<const char*>(name)) return true;
  }
  return false;
}

// The face the system setup gives the family at `weight`, as Pango asks for it; none when the
// family is missing and fontconfig fell back to another.
std::optional<FaceLocation> systemFace(FcConfig* config, const std::string& family, const std::string& language,
                                       int weight) {
  FcPattern* request = FcPatternCreate();
  FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
  FcPatternAddInteger(request, FC_WEIGHT, weight);
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, request, &result);
  FcPatternDestroy(request);
  if (!match) return std::nullopt;
  std::optional<FaceLocation> location = hasFamily(match, family) ? locationOf(match) : std::nullopt;
  FcPatternDestroy(match);
  return location;
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternRelease>;

// Copies of the system fonts that live in `files`, in the system's order.
std::vector<PatternHandle> systemFontsIn(FcConfig* config, const std::vector<std::string>& files) {
  std::vector<PatternHandle> patterns;
  FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; system && i < system->nfont; ++i) {
    const std::optional<FaceLocation> location = locationOf(system->fonts[i]);
    if (location && std::find(files.begin(), files.end(), location->file) != files.end()) {
      patterns.emplace_back(FcPatternDuplicate(system->fonts[i]));
    }
  }
  return patterns;
}

// Builds the configuration's system fonts again, less the given files. The configuration keeps
// what it read of the system's setup, so only its font caches are read again.
bool rejectFiles(FcConfig* config, const std::vector<std::string>& files) {
  std::string rules = "<fontconfig><selectfont><rejectfont>";
  for (const std::string& file : files) rules += "<glob>" + xmlEscaped(file) + "</glob>";
  rules += "</rejectfont></selectfont></fontconfig>";
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) &&
         FcConfigBuildFonts(config);
}

// Fontconfig makes a configuration's application font set only when fonts are added to it; adding
// a folder that cannot exist (a file is no folder) makes the set and adds nothing.
FcFontSet* applicationFonts(FcConfig* config) {
  FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>("/dev/null"));
  return FcConfigGetFonts(config, FcSetApplication);
}

}  // namespace

StreamFontConfig::~StreamFontConfig() = default;

std::unique_ptr<StreamFontConfig> StreamFontConfig::create(const std::string& family, const std::string& language) {
  // One reading of the system's setup serves to find the family's faces and then to serve without
  // their files: reading it is most of the setup's time.
  FontConfigHandle config(FcInitLoadConfigAndFonts());
  if (!config) return nullptr;
  std::vector<FaceLocation> chosen;
  for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
    std::optional<FaceLocation> face = systemFace(config.get(), family, language, weight);
    if (face && std::find(chosen.begin(), chosen.end(), *face) == chosen.end()) chosen.push_back(*face);
  }
  if (chosen.empty()) return nullptr;
  std::vector<std::string> files;
  for (const FaceLocation& face : chosen) {
    if (std::find(files.begin(), files.end(), face.file) == files.end()) files.push_back(face.file);
  }
  // Copied before the rebuild lets the system's own patterns go.
  std::vector<PatternHandle> patterns = systemFontsIn(config.get(), files);
  if (!rejectFiles(config.get(), files)) return nullptr;

  std::unique_ptr<StreamFontConfig> fonts(new StreamFontConfig);
  fonts->library_ = fonts->memory_.newLibrary();
  if (!fonts->library_) return nullptr;
  fonts->config_ = std::move(config);
  FcFontSet* application = applicationFonts(fonts->config_.get());
  if (!application) return nullptr;

  for (PatternHandle& pattern : patterns) {
    const std::optional<FaceLocation> location = locationOf(pattern.get());
    if (location && std::find(chosen.begin(), chosen.end(), *location) != chosen.end()) {
      std::unique_ptr<StreamFace> face = StreamFace::open(fonts->library_.get(), location->file, location->index);
      if (!face) return nullptr;  // the system setup serves, rather than one that maps the file after all
      FcPatternAddFTFace(pattern.get(), FC_FT_FACE, face->face());
      fonts->faces_.push_back(std::move(face));
    }
    FcFontSetAdd(application, pattern.release());
  }
  fonts->memory_.endOpening();
  return fonts;
}

}  // namespace kit

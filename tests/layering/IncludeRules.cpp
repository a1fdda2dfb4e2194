/*
 * Walks the source folders named by a fixed layer table and checks every #include line against it.
 * A file's layer is the longest layer folder that its relative path starts with. Quoted includes
 * of project paths must stay in that layer or in a folder the layer lists. Angle-bracket includes
 * of wrapped libraries are allowed only where a layer permits them, or for the server's HTTP
 * libraries. findViolations collects the refusals in sorted file order, and describe formats each
 * one as file:line: header (rule).
 */
#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string_view>

namespace layering {
namespace {

// The folder is a prefix with a trailing slash. Its files may include their own folder, any listed
// prefix and, when the flag is set, the wrapped libraries.
struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;  // folder prefixes, besides the layer's own folder
  bool mayIncludeHiddenLibraries = false;
};

// Every kit folder except host and testing; kit/host/ may use these, and kit/testing/ may also use
// host.
const std::vector<std::string> kitBelowHost{"kit/foundation/", "kit/gfx/",  "kit/media/",
                                            "kit/ui/",         "kit/data/", "kit/net/"};
const std::vector<std::string> screensFolders{"account/", "chat/", "feeds/", "home/", "schoolday/"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The layer list of the design, lowest first. Each screens folder may use the others: they build
// as one target.
const std::vector<Layer>& layers() {
  // Built once, on first use. Each layer above services gets everything the layer below it had
  // plus that layer itself, so app/frame/ may use kit, services, core and widgets.
  static const std::vector<Layer> table = [] {
    const std::vector<std::string> kit{"kit/"};
    const std::vector<std::string> belowCore{"kit/", "services/"};
    const std::vector<std::string> belowWidgets = joined({belowCore, {"core/"}});
    const std::vector<std::string> belowFrame = joined({belowWidgets, {"widgets/"}});
    const std::vector<std::string> belowScreens = joined({belowFrame, {"app/frame/"}});
    const std::vector<std::string> screens = joined({belowScreens, screensFolders});
    std::vector<Layer> list{
        {"kit/foundation/", {}, true},
        {"kit/gfx/", {"kit/foundation/"}, true},
        {"kit/media/", {"kit/foundation/", "kit/gfx/"}, true},
        {"kit/data/", {"kit/foundation/"}, true},
        {"kit/net/", {"kit/foundation/"}, true},
        {"kit/ui/", {"kit/foundation/", "kit/gfx/", "kit/net/", "kit/media/"}, true},
        {"kit/host/", kitBelowHost, true},
        {"kit/testing/", joined({kitBelowHost, {"kit/host/"}}), true},
        {"services/", kit, true},
        {"core/", belowCore},
        {"widgets/", belowWidgets},
        {"app/frame/", belowFrame},
        {"app/", joined({screens, {"app/frame/"}})},
        {"server/", {"kit/foundation/", "kit/data/", "kit/gfx/", "kit/media/"}},
    };
    // Each screens folder gets the same list, which includes every screens folder, so they may
    // include one another.
    for (const auto& folder : screensFolders) list.push_back({folder, screens});
    return list;
  }();
  return table;
}

// The libraries that kit and services wrap: the application reaches them only through those.
bool isHiddenLibrary(std::string_view header) {
  static const std::vector<std::string_view> prefixes{"SDL",     "cairo",   "pango",      "curl/", "sqlite3",
                                                      "libav",   "libsw",   "turbojpeg",  "png.h", "litehtml",
                                                      "pugixml", "httplib", "microhttpd", "X11/"};
  // Matched by prefix, so 'SDL' also covers headers such as SDL_image.h.
  return std::any_of(prefixes.begin(), prefixes.end(), [&](auto prefix) { return header.starts_with(prefix); });
}

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const auto& prefix) { return path.starts_with(prefix); });
}

// The most specific layer holding `path` ("app/frame/" before "app/"), or none.
const Layer* layerOf(const std::string& path) {
  const Layer* found = nullptr;
  for (const auto& layer : layers()) {
    // The longer folder wins: 'app/frame/x.h' matches both 'app/' and 'app/frame/' and is placed
    // in app/frame/.
    if (path.starts_with(layer.folder) && (!found || layer.folder.size() > found->folder.size())) found = &layer;
  }
  return found;
}

bool isProjectPath(const std::string& included) {
  static const std::vector<std::string> roots = [] {
    std::vector<std::string> list{"tests/", "tools/", "bench/"};
    // The roots are the first path segment of each layer plus tests, tools and bench. A quoted
    // include starting with anything else is not checked as a project path.
    for (const auto& layer : layers()) list.push_back(layer.folder.substr(0, layer.folder.find('/') + 1));
    return list;
  }();
  return startsWithAny(included, roots);
}

// The school service runs its own HTTP servers; the library under its HTTP layer stays inside it.
bool isServerLibrary(const std::string& file, const std::string& included) {
  // Any file in server/ may include httplib, but only server/http/ may include microhttpd, so
  // server/Router.cpp including it is refused.
  return (file.starts_with("server/") && included.starts_with("httplib")) ||
         (file.starts_with("server/http/") && included.starts_with("microhttpd"));
}

std::string checkInclude(const Layer& layer, const std::string& file, const std::string& included, bool quoted) {
  const bool serverLibrary = isServerLibrary(file, included);
  // Angle-bracket includes are judged only as libraries, never by layer.
  if (!quoted) {
    return isHiddenLibrary(included) && !layer.mayIncludeHiddenLibraries && !serverLibrary
               ? layer.folder + " reaches a library only kit and services use"
               : "";
  }
  // A quoted include with no slash, or one outside the project roots, passes.
  if (included.find('/') == std::string::npos || !isProjectPath(included)) return "";
  // An include in the file's own folder passes only if no deeper layer owns the header. For
  // example, app/ including app/frame/ is decided by the listed prefixes, not by the shared
  // prefix.
  if (included.starts_with(layer.folder) && layerOf(included) == &layer) return "";
  if (startsWithAny(included, layer.mayInclude)) return "";
  // The rule names the included header's folder: 'core/api/PmrRequest.h' gives 'core/api/'.
  return layer.folder + " may not use " + included.substr(0, included.rfind('/') + 1);
}

bool isSourceFile(const std::filesystem::path& file) {
  const auto extension = file.extension();
  return extension == ".h" || extension == ".cpp";
}

void checkFile(const std::filesystem::path& root, const std::filesystem::path& file, std::vector<Violation>& found) {
  // Paths are made relative and use forward slashes, so that they can be matched against the layer
  // folders.
  const std::string relative = std::filesystem::relative(file, root).generic_string();
  const Layer* layer = layerOf(relative);
  // Files outside every layer, such as those under tests, are not checked.
  if (!layer) return;
  // Captures the opening delimiter and the header name. Spaces are allowed before and after '#',
  // so '  #  include' is checked too.
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string text;
  // Line numbers count from 1, which is what the expected descriptions use.
  for (int number = 1; std::getline(in, text); ++number) {
    std::smatch match;
    if (!std::regex_search(text, match, includeLine)) continue;
    const std::string included = match[2];
    auto rule = checkInclude(*layer, relative, included, match[1] == "\"");
    if (!rule.empty()) found.push_back({relative, number, included, std::move(rule)});
  }
}

}  // namespace

std::vector<Violation> findViolations(const std::filesystem::path& sourceRoot) {
  std::vector<Violation> found;
  std::vector<std::string> tops;
  // Only the top-level folders of the layers are walked, and each only once, even though 'kit'
  // comes from eight layers.
  for (const auto& layer : layers()) tops.push_back(layer.folder.substr(0, layer.folder.find('/')));
  std::sort(tops.begin(), tops.end());
  tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
  for (const auto& top : tops) {
    const auto folder = sourceRoot / top;
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && isSourceFile(entry.path())) files.push_back(entry.path());
    }
    // Sorting gives a stable order of results, because the order of directory iteration is
    // unspecified.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) checkFile(sourceRoot, file, found);
  }
  return found;
}

std::string describe(const Violation& violation) {
  return violation.file.generic_string() + ":" + std::to_string(violation.line) + ": " + violation.included + " (" +
         violation.rule + ")";
}

}  // namespace layering

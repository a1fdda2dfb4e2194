#include "kit/media/FfmpegLibrary.h"

#include <dlfcn.h>

#include <cassert>
#include <string>
#include <utility>

#include "kit/media/MediaError.h"

namespace kit::media {
namespace {

// The major versions the headers were written for: a library of another major version has
// another ABI.
#define KIT_MEDIA_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)

struct LibraryHandles {
  void* avutil = nullptr;
  void* avcodec = nullptr;
  void* avformat = nullptr;
  void* swscale = nullptr;
};

Error loadError(const std::string& what) {
  const char* reason = dlerror();
  return Error::described(errorDomain,
                          "FFmpeg cannot be used: " + what + (reason ? std::string(" (") + reason + ")" : ""));
}

Result<const FfmpegLibrary*> bind(FfmpegLibrary& library) {
  LibraryHandles handles;
  const std::pair<const char*, void**> libraries[] = {
      {KIT_MEDIA_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), &handles.avutil},
      {KIT_MEDIA_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), &handles.avcodec},
      {KIT_MEDIA_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), &handles.avformat},
      {KIT_MEDIA_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR), &handles.swscale},
  };
  for (const auto& [soname, handle] : libraries) {
    *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!*handle) return failure(loadError(soname));
  }
#define KIT_MEDIA_FFMPEG_BIND(lib, function)                                                      \
  library.function = reinterpret_cast<decltype(library.function)>(dlsym(handles.lib, #function)); \
  if (!library.function) return failure(loadError(#function));
  KIT_MEDIA_FFMPEG_FUNCTIONS(KIT_MEDIA_FFMPEG_BIND)
#undef KIT_MEDIA_FFMPEG_BIND
  // FFmpeg writes its codecs' chatter to stderr; only its errors stay there, our own failures are
  // reported as values. Process-wide, as FFmpeg's log level is.
  library.av_log_set_level(AV_LOG_ERROR);
  return &library;
}

}  // namespace

// The handles are never closed: FFmpeg's objects may outlive any owner we could give them. Nor
// is the binding ever destroyed: a decoder on a worker thread that ends while the process exits
// (other statics already gone) still finds the functions.
const Result<const FfmpegLibrary*>& FfmpegLibrary::load() {
  static FfmpegLibrary library;
  static const auto* const loaded = new Result<const FfmpegLibrary*>(bind(library));
  return *loaded;
}

const FfmpegLibrary& ffmpeg() {
  const auto& loaded = FfmpegLibrary::load();
  assert(loaded.ok() && "FFmpeg used before it loaded");
  return *loaded.value();
}

}  // namespace kit::media

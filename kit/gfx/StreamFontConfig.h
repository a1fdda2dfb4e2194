#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/FontHandles.h"
#include "kit/gfx/FontTableMemory.h"
#include "kit/gfx/StreamFace.h"

namespace kit {

// The system's fontconfig setup, except that the regular and bold faces a family resolves to for
// a language read their files through streams (StreamFace) rather than maps. Cairo takes a face
// only from a font's own pattern, so the system copies of those files are rejected and each of
// their faces comes back as an application font with the same pattern, the two chosen ones
// carrying their stream face: matching and fallback order stay the system's.
class StreamFontConfig {
 public:
  // Null when the family is not installed or fontconfig cannot be set up; the system setup then
  // serves unchanged.
  static std::unique_ptr<StreamFontConfig> create(const std::string& family, const std::string& language);

  FcConfig* config() const { return config_.get(); }

  StreamFontConfig(const StreamFontConfig&) = delete;
  StreamFontConfig& operator=(const StreamFontConfig&) = delete;
  ~StreamFontConfig();

 private:
  StreamFontConfig() = default;

  // Destroyed config first, then the faces its patterns point at, then their library and its memory.
  FontTableMemory memory_;
  FreeTypeLibraryHandle library_;
  std::vector<std::unique_ptr<StreamFace>> faces_;
  FontConfigHandle config_;
};

}  // namespace kit

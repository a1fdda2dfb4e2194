#pragma once

#include <memory>
#include <string>

#include "kit/gfx/FontHandles.h"

struct FT_StreamRec_;

namespace kit {

// A FreeType face that reads its font file with pread on a descriptor it keeps open, rather than
// mapping the file: the pages of a large font stay out of the process once a glyph is read.
class StreamFace {
 public:
  // Null when the file cannot be opened or holds no face at `index`.
  static std::unique_ptr<StreamFace> open(FT_Library library, const std::string& path, int index);

  FT_Face face() const { return face_.get(); }

  StreamFace(const StreamFace&) = delete;
  StreamFace& operator=(const StreamFace&) = delete;
  ~StreamFace();

 private:
  struct Descriptor {
    int fd = -1;
    ~Descriptor();
  };
  struct StreamRelease {
    void operator()(FT_StreamRec_* stream) const;
  };

  StreamFace() = default;

  // Declared in the order they are needed: the face reads the stream, the stream the descriptor.
  Descriptor descriptor_;
  std::unique_ptr<FT_StreamRec_, StreamRelease> stream_;
  FreeTypeFaceHandle face_;
};

}  // namespace kit

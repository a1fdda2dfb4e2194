#pragma once

#include <memory>

// FreeType's and fontconfig's handle types, so kit headers can name them without pulling in their
// headers (the typedefs repeat the libraries' own exactly), and owning handles for them.
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct _FcConfig FcConfig;

namespace kit {

// A library made with its own memory (FT_New_Library), which stays its maker's.
struct FreeTypeLibraryRelease {
  void operator()(FT_Library library) const;
};
struct FreeTypeFaceRelease {
  void operator()(FT_Face face) const;
};
struct FontConfigRelease {
  void operator()(FcConfig* config) const;
};

using FreeTypeLibraryHandle = std::unique_ptr<struct FT_LibraryRec_, FreeTypeLibraryRelease>;
using FreeTypeFaceHandle = std::unique_ptr<struct FT_FaceRec_, FreeTypeFaceRelease>;
using FontConfigHandle = std::unique_ptr<FcConfig, FontConfigRelease>;

}  // namespace kit

/*
 * Frees FreeType libraries and faces and fontconfig setups when their owning handles are
 * destroyed, each through its library's own release call.
 */
#include "kit/gfx/FontHandles.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

namespace kit {

void FreeTypeLibraryRelease::operator()(FT_Library library) const { FT_Done_Library(library); }
void FreeTypeFaceRelease::operator()(FT_Face face) const { FT_Done_Face(face); }
void FontConfigRelease::operator()(FcConfig* config) const { FcConfigDestroy(config); }

}  // namespace kit

#include "kit/gfx/FontTableMemory.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/StreamFace.h"
#include "tests/kit/gfx/SystemTextFont.h"

namespace kit {
namespace {

// The files of the text family's regular and bold faces.
std::vector<std::string> textFontFiles() {
  std::vector<std::string> files;
  for (bool bold : {false, true}) {
    if (std::optional<std::string> file = systemTextFontFile(bold)) files.push_back(*file);
  }
  return files;
}

struct Glyph {
  FT_Pos advance;
  short points;
  FT_Pos height;
  bool operator==(const Glyph&) const = default;
};

std::optional<Glyph> glyphOf(FT_Face face, FT_ULong code, FT_UInt pixels) {
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 || FT_Set_Pixel_Sizes(face, 0, pixels) != 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) {
    return std::nullopt;
  }
  return Glyph{face->glyph->advance.x, face->glyph->outline.n_points, face->glyph->metrics.height};
}

// Faces that took their tables from the huge-page region read what faces on FreeType's own memory
// read, before and after the opening ends (glyphs then allocate from the C allocator, and a table
// the region holds is freed into it), and close cleanly with their library: the sanitizer build
// sees a region block handed to free() or a read past a table.
TEST(FontTableMemoryTest, FacesOpenedInTheRegionReadAsFacesOnFreeTypesMemory) {
  const std::vector<std::string> files = textFontFiles();
  if (files.empty()) GTEST_SKIP() << "Noto Sans CJK SC is not installed";
  FT_Library plain = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&plain), 0);
  {
    FontTableMemory memory;
    FreeTypeLibraryHandle library = memory.newLibrary();
    ASSERT_NE(library, nullptr);
    std::vector<std::unique_ptr<StreamFace>> faces;
    std::vector<std::unique_ptr<StreamFace>> references;
    for (const std::string& file : files) {
      for (int index : {0, 2}) {
        faces.push_back(StreamFace::open(library.get(), file, index));
        references.push_back(StreamFace::open(plain, file, index));
        ASSERT_NE(faces.back(), nullptr) << file << " #" << index;
        ASSERT_NE(references.back(), nullptr) << file << " #" << index;
      }
    }
    const auto expectSameGlyphs = [&] {
      // Latin, Han at both ends of the block, CJK punctuation, and at a size that takes a large outline.
      for (FT_ULong code : {FT_ULong('A'), FT_ULong(0x4E00), FT_ULong(0x5E7C), FT_ULong(0x9FA5), FT_ULong(0x3002)}) {
        for (FT_UInt pixels : {13u, 400u}) {
          for (std::size_t i = 0; i < faces.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "face " << i << ", U+" << std::hex << code << std::dec << " at " << pixels);
            const std::optional<Glyph> read = glyphOf(faces[i]->face(), code, pixels);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read, glyphOf(references[i]->face(), code, pixels));
          }
        }
      }
    };
    expectSameGlyphs();
    memory.endOpening();
    expectSameGlyphs();
    // One face closes while the rest stay: its tables go back into the region, not to free().
    faces.erase(faces.begin());
    references.erase(references.begin());
    expectSameGlyphs();
  }
  FT_Done_FreeType(plain);
}

}  // namespace
}  // namespace kit

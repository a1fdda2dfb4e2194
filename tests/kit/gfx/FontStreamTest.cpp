/*
 * Checks that StreamFace opens faces which read the same glyphs as faces FreeType opens from the
 * same path, and that StreamFace::open refuses inputs holding no face. It also checks that
 * FontSystem's Pango context lays out text with the same family and file in each run as a fresh
 * system font map. Runs in the text family must be drawn from a face that reads through a stream.
 * Fontconfig patterns give each run's family and file, and tests that need the text family's file
 * skip when it is absent.
 */
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <unistd.h>
#include FT_FREETYPE_H
// Needs fontconfig.h and FreeType's header, included above.
#include <fontconfig/fcfreetype.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/gfx/FontSystem.h"
#include "kit/gfx/GObjectHandle.h"
#include "kit/gfx/StreamFace.h"
#include "kit/gfx/StreamFontConfig.h"
#include "tests/kit/gfx/SystemTextFont.h"

namespace kit {
namespace {

std::optional<std::string> textFontFile() { return systemTextFontFile(); }

// Each test gets its own FreeType library, created in SetUp and released in TearDown.
// StreamFace::open and FT_New_Face draw on it.
class FreeTypeFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library_), 0); }
  void TearDown() override { FT_Done_FreeType(library_); }
  FT_Library library_ = nullptr;
};

using StreamFaceTest = FreeTypeFixture;

TEST_F(StreamFaceTest, ReadsTheSameGlyphsAsAMappedFace) {
  const std::optional<std::string> file = textFontFile();
  if (!file) GTEST_SKIP() << "Noto Sans CJK SC is not installed";
  // Faces 0 and 2 of the file are compared in turn. A glyph index of 0 means the code is missing,
  // and both faces must agree on that before glyph loading is skipped.
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    std::unique_ptr<StreamFace> streamed = StreamFace::open(library_, *file, index);
    ASSERT_NE(streamed, nullptr);
    FT_Face mapped = nullptr;
    ASSERT_EQ(FT_New_Face(library_, file->c_str(), index, &mapped), 0);
    EXPECT_STREQ(streamed->face()->family_name, mapped->family_name);
    EXPECT_EQ(streamed->face()->num_glyphs, mapped->num_glyphs);
    // Latin, Han at both ends of the block, CJK punctuation and an emoji the font lacks.
    for (FT_ULong code :
         {FT_ULong('A'), FT_ULong(0x4E00), FT_ULong(0x5E7C), FT_ULong(0x9FA5), FT_ULong(0x3002), FT_ULong(0x1F600)}) {
      SCOPED_TRACE(code);
      const FT_UInt glyph = FT_Get_Char_Index(streamed->face(), code);
      ASSERT_EQ(glyph, FT_Get_Char_Index(mapped, code));
      if (glyph == 0) continue;
      for (FT_Face face : {streamed->face(), mapped}) {
        // Both faces are set to 40 pixels and loaded unhinted, so advance, point count and height
        // can be compared exactly.
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 40), 0);
        ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING), 0);
      }
      EXPECT_EQ(streamed->face()->glyph->advance.x, mapped->glyph->advance.x);
      EXPECT_EQ(streamed->face()->glyph->outline.n_points, mapped->glyph->outline.n_points);
      EXPECT_EQ(streamed->face()->glyph->metrics.height, mapped->glyph->metrics.height);
    }
    // Only the mapped face is closed by hand; the streamed one closes when its unique_ptr leaves
    // the loop body.
    FT_Done_Face(mapped);
  }
}

TEST_F(StreamFaceTest, RefusesWhatHoldsNoFace) {
  // The process id keeps the scratch file's name apart from other test processes. The cases are a
  // missing path, a directory and a plain text file; when the font exists, a face index past its
  // last face is added.
  const std::filesystem::path text =
      std::filesystem::temp_directory_path() / ("stream-face-not-a-font-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(text) << "not a font";
  const std::optional<std::string> file = textFontFile();
  struct Case {
    std::string path;
    int index;
  };
  std::vector<Case> cases = {{"/nonexistent/font.ttc", 0}, {"/", 0}, {text.string(), 0}};
  if (file) cases.push_back({*file, 99});  // past the collection's last face
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " #" + std::to_string(c.index));
    EXPECT_EQ(StreamFace::open(library_, c.path, c.index), nullptr);
  }
  std::filesystem::remove(text);
}

struct UsedFont {
  std::string family;
  std::string file;
  bool operator==(const UsedFont&) const = default;
};

std::ostream& operator<<(std::ostream& out, const UsedFont& font) { return out << font.family << " in " << font.file; }

// Returns the property's first string value, or an empty string when the pattern has none. The
// value is copied into the returned string.
std::string patternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

// The font of each run of `text` laid out in `context`.
std::vector<GObjectHandle<PangoFont>> runFonts(PangoContext* context, const std::string& text, const Font& font) {
  GObjectHandle<PangoLayout> layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), FontSystem::current().description(font));
  pango_layout_set_text(layout.get(), text.data(), int(text.size()));
  std::vector<GObjectHandle<PangoFont>> fonts;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    // pango_layout_iter_get_run gives null at each line end, so only real runs are kept. Each font
    // gets its own reference, so it stays valid after the layout and the iterator are released.
    if (PangoLayoutRun* run = pango_layout_iter_get_run(iter)) {
      fonts.emplace_back(PANGO_FONT(g_object_ref(run->item->analysis.font)));
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return fonts;
}

FcPattern* patternOf(const GObjectHandle<PangoFont>& font) {
  return pango_fc_font_get_pattern(PANGO_FC_FONT(font.get()));
}

UsedFont usedFont(const GObjectHandle<PangoFont>& font) {
  return {patternString(patternOf(font), FC_FAMILY), patternString(patternOf(font), FC_FILE)};
}

// The face Cairo draws the font with.
FT_Face drawnFace(const GObjectHandle<PangoFont>& font) {
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font.get()));
  // Locking yields the FT_Face behind Cairo's scaled font. It is unlocked at once because only the
  // pointer is compared afterwards.
  FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
  cairo_ft_scaled_font_unlock_face(scaled);
  return face;
}

TEST(FontSystemStreamTest, TextFamilyDrawsThroughStreamsAndFallbackStaysTheSystems) {
  if (!textFontFile()) GTEST_SKIP() << "Noto Sans CJK SC is not installed";
  // A separate Pango font map built from the system setup is the reference. It takes the same
  // language as FontSystem's context, so both choose fallback fonts under one language.
  GObjectHandle<PangoFontMap> systemMap(pango_cairo_font_map_new());
  GObjectHandle<PangoContext> systemContext(pango_font_map_create_context(systemMap.get()));
  pango_context_set_language(systemContext.get(), pango_context_get_language(FontSystem::current().context()));

  const std::vector<std::string> texts = {
      "幼儿园的孩子们", "Hello, world",        "😀👍🎉", "Ωмир", "한국어", "ひらがなカタカナ", "ไทย",
      "مرحبا",          "中文 and 😀 mixed，。"};
  for (const Font& font : {Font::system(17), Font::bold(17)}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(text + (font.isBold() ? " (bold)" : ""));
      const auto streamed = runFonts(FontSystem::current().context(), text, font);
      const auto system = runFonts(systemContext.get(), text, font);
      // Both contexts must split the text into the same number of runs, with the same family and
      // file in each pair. Only runs in the text family are then checked, for the face Cairo draws
      // with.
      ASSERT_EQ(streamed.size(), system.size());
      for (std::size_t i = 0; i < streamed.size(); ++i) {
        EXPECT_EQ(usedFont(streamed[i]), usedFont(system[i]));
        if (usedFont(streamed[i]).family != "Noto Sans CJK SC") continue;
        FT_Face own = nullptr;
        ASSERT_EQ(FcPatternGetFTFace(patternOf(streamed[i]), FC_FT_FACE, 0, &own), FcResultMatch);
        EXPECT_EQ(drawnFace(streamed[i]), own);
        // FreeType's faces opened from a path map the file (or hold it whole) and read nothing.
        EXPECT_NE(own->stream->read, nullptr) << "the face reads its file from memory";
      }
    }
  }
}

// create returns null for a family that no installed font provides.
TEST(StreamFontConfigTest, AMissingFamilyLeavesTheSystemSetup) {
  EXPECT_EQ(StreamFontConfig::create("No Such Family Anywhere", "zh-cn"), nullptr);
}

}  // namespace
}  // namespace kit

// The printers compose lines from single glyphs. What they draw must be what
// SDL_ttf's own line renderers draw, byte for byte, over every TrueType font
// the machine has, several sizes, every setting that changes glyphs or
// their places, each glyph mode, in create mode and in blit mode.
//
// The reference is SDL_ttf's line render, with one difference the library
// defines: where SDL_ttf writes a glyph's pixels outside the line's surface
// (an outlined glyph a pixel wider than the line runs past the row's end
// into the next row; a mark reaching left of the line's start writes before
// the row), only the pixels inside the line count. The reference therefore
// renders the line with spaces before and after it, which give those pixels
// room inside the surface, and takes the line's own columns out of it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/display.h"
#include "support/compose.h"
#include "support/reference_block.h"
#include "support/sdl_fixture.h"
#include "support/wrap_rule.h"
#include "text/unicode/unicode.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"
#include "text/wordblit_layout.h"

namespace {

const SDL_Color kFg = {250, 220, 40, 0};
const SDL_Color kBg = {20, 40, 160, 0};

// Every TrueType file under the usual font directories, and the test font.
std::vector<std::string> FontFiles() {
  std::vector<std::string> files = {WORDBLIT_TEST_FONT};
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root, error)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".ttf" || ext == ".TTF")) {
        files.push_back(entry.path().string());
      }
    }
  }
  std::sort(files.begin() + 1, files.end());
  return files;
}

// The settings each font is drawn in.
const FontSettings kSettings[] = {
    {"Plain", TTF_STYLE_NORMAL, 0, TTF_HINTING_NORMAL, 1},
    {"Bold", TTF_STYLE_BOLD, 0, TTF_HINTING_NORMAL, 1},
    {"Italic", TTF_STYLE_ITALIC, 0, TTF_HINTING_NORMAL, 1},
    {"BoldItalic", TTF_STYLE_BOLD | TTF_STYLE_ITALIC, 0, TTF_HINTING_NORMAL, 1},
    {"Outline1", TTF_STYLE_NORMAL, 1, TTF_HINTING_NORMAL, 1},
    {"Outline2Bold", TTF_STYLE_BOLD, 2, TTF_HINTING_NORMAL, 1},
    {"Outline3", TTF_STYLE_NORMAL, 3, TTF_HINTING_NORMAL, 1},
    {"KerningOff", TTF_STYLE_NORMAL, 0, TTF_HINTING_NORMAL, 0},
    {"HintingLight", TTF_STYLE_NORMAL, 0, TTF_HINTING_LIGHT, 1},
    {"HintingMono", TTF_STYLE_NORMAL, 0, TTF_HINTING_MONO, 1},
    {"HintingNone", TTF_STYLE_ITALIC, 0, TTF_HINTING_NONE, 1},
};

// Kerned pairs, glyphs with negative left bearings (first on a line too),
// italic overlaps, Latin-1 and other BMP characters, an empty line.
const char kUtf8Text[] =
    "AVATAR Type WAVE To Yo LT\n"
    "jump fjord \xC6\x92 j,y\n"
    "ffi Tyff \xC4\xB3 W.\n"
    "\n"
    "\xC3\x86r\xC3\xB8sk\xC3\xB8"
    "bing \xC3\xBF \xC2\xBD \xC2\xA9 \xC2\xBF\xC3\xB1\n"
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "
    "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0 "
    "\xE6\xBC\xA2\xE5\xAD\x97 \xE3\x81\x8B\xE3\x81\xAA "
    "\xE2\x88\x91\xE2\x88\xAB\n"
    "12:05 +3.14 [x]";
const char kLatin1Text[] =
    "AVATAR Type WAVE To\n"
    "jump fjord j,y\n"
    "\xC6r\xF8sk\xF8"
    "bing \xFF \xBD \xA9 \xBF\xF1 \xE9t\xE9\n"
    "\n"
    "ffi Tyff W. 12:05";

// --- The table ---------------------------------------------------------------

struct FontFile {
  std::string path;
};
void PrintTo(const FontFile& f, std::ostream* out) { *out << f.path; }

class GlyphEngineTest : public SdlTest,
                        public ::testing::WithParamInterface<FontFile> {};

// A destination of each kind in turn: 16, 24 and 32 bits, and 8 bits with a
// palette of the colours drawn and grays.
SurfacePtr Destination(int kind, int w, int h) {
  static const struct {
    int bpp;
    Uint32 r, g, b;
  } kinds[] = {{16, 0xF800, 0x07E0, 0x001F},
               {24, 0x0000FF, 0x00FF00, 0xFF0000},
               {32, 0xFF0000, 0x00FF00, 0x0000FF},
               {8, 0, 0, 0}};
  const auto& k = kinds[kind % 4];
  SurfacePtr dest = NewSurface(w, h, k.bpp, k.r, k.g, k.b);
  if (k.bpp == 8) {
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i) {
      colors[i] = {static_cast<Uint8>(i), static_cast<Uint8>(i),
                   static_cast<Uint8>(255 - i), 0};
    }
    colors[0] = kFg;
    colors[1] = kBg;
    SDL_SetColors(dest.get(), colors, 0, 256);
  }
  SDL_FillRect(dest.get(), nullptr, SDL_MapRGB(dest->format, 128, 128, 0));
  return dest;
}

// The lines a box of a few widths breaks `text` into are the wrapping
// rule's, measured with TTF_Size*, whatever the font's settings.
void ExpectWrappedAsTheRuleSays(TTF_Font* font, const std::string& text,
                                bool utf8, const char* setting) {
  const int oneLine = Width(font, text.substr(0, text.find('\n')), utf8);
  for (const int wrap : {1, 40, oneLine / 2, oneLine - 1}) {
    if (wrap <= 0) continue;
    SCOPED_TRACE(::testing::Message() << setting << ", wrap " << wrap);
    const std::vector<RuleLine> want = RuleLines(font, text, utf8, wrap);
    WordblitLayout* layout =
        CreateWordblitLayout(font, text, utf8 ? WB_UTF8 : 0, wrap, 0);
    ASSERT_NE(layout, nullptr) << SDL_GetError();
    ASSERT_EQ(GetWordblitLayoutSize(layout, nullptr, nullptr),
              static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
      WordblitLine line;
      ASSERT_EQ(GetWordblitLine(layout, static_cast<int>(i), &line), 0);
      EXPECT_EQ(line.first, want[i].first) << "line " << i;
      EXPECT_EQ(line.bytes, want[i].text.size()) << "line " << i;
      EXPECT_EQ(line.w, Width(font, want[i].text, utf8)) << "line " << i;
    }
    FreeWordblitLayout(layout);
  }
}

TEST_P(GlyphEngineTest, DrawsWhatSdlTtfDraws) {
  TTF_Font* probe = TTF_OpenFont(GetParam().path.c_str(), 12);
  if (probe == nullptr) GTEST_SKIP() << "SDL_ttf cannot open it";
  const bool hasSpace = TTF_GlyphIsProvided(probe, ' ') != 0;
  TTF_CloseFont(probe);
  if (!hasSpace) GTEST_SKIP() << "no space glyph to pad the reference with";
  int round = 0;
  for (const int points : {8, 12, 20, 34}) {
    TTF_Font* font = TTF_OpenFont(GetParam().path.c_str(), points);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const bool utf8 = points == 12 || points == 34;
    const std::string text = utf8 ? kUtf8Text : kLatin1Text;
    for (const FontSettings& s : kSettings) {
      ApplyFontSettings(font, s);
      ExpectWrappedAsTheRuleSays(font, text, utf8, s.name);
      for (const Mode mode : kModes) {
        ++round;
        const int aligns = round % 3 == 0   ? WB_ALIGN_LEFT | WB_ALIGN_CENTER
                           : round % 3 == 1 ? WB_ALIGN_RIGHT
                                            : WB_ALIGN_LEFT;
        const int flags = FlagsOf(mode) | aligns | (utf8 ? WB_UTF8 : 0);
        SCOPED_TRACE(::testing::Message()
                     << points << " pt, " << s.name << ", flags " << flags);
        const SurfacePtr want = ComposeReference(
            font, text, utf8, mode, DefaultFormat32(), aligns, kFg, kBg);
        const SurfacePtr got(WordblitBox(nullptr, font, text, nullptr, kFg, kBg,
                                         flags | WB_CREATE_SURFACE, 0, 0));
        ASSERT_TRUE(got) << SDL_GetError();
        ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));

        // Blit mode, onto each kind of destination in turn, partly outside
        // it, opaque or (solid and shaded) colour-keyed.
        const bool keyed = mode != Mode::kBlended && round % 2 == 0;
        const int boxFlags = flags | (keyed ? WB_TRANSPARENT_BG : 0);
        SurfacePtr dest = Destination(round, got->w + 9, got->h - 3);
        SurfacePtr expected = Destination(round, got->w + 9, got->h - 3);
        SurfacePtr block = ComposeReference(font, text, utf8, mode,
                                            dest->format, aligns, kFg, kBg);
        if (keyed && mode != Mode::kTransparentBlended) {
          SDL_SetColorKey(block.get(), SDL_SRCCOLORKEY,
                          SDL_MapRGB(block->format, kBg.r, kBg.g, kBg.b));
        }
        SDL_Rect wantAt = MakeRect(11, -2, 0, 0);
        SDL_BlitSurface(block.get(), nullptr, expected.get(), &wantAt);
        SDL_Rect at = MakeRect(11, -2, 0, 0);
        EXPECT_EQ(
            WordblitBox(dest.get(), font, text, &at, kFg, kBg, boxFlags, 0, 0),
            nullptr);
        ASSERT_TRUE(SurfacesEqual(expected.get(), dest.get()))
            << "blit mode, " << int{dest->format->BitsPerPixel} << " bits";
        EXPECT_EQ(at.x, wantAt.x);
        EXPECT_EQ(at.w, wantAt.w);
        EXPECT_EQ(at.h, wantAt.h);
      }
    }
    ForgetWordblitFont(font);
    TTF_CloseFont(font);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GlyphEngineTest, ::testing::ValuesIn([] {
      std::vector<FontFile> fonts;
      for (const std::string& path : FontFiles()) fonts.push_back({path});
      return fonts;
    }()),
    [](const auto& info) {
      std::string name =
          info.index == 0
              ? std::string("TestFont")
              : std::filesystem::path(info.param.path).stem().string();
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// SDL_ttf 2.0 moves only a line's first glyph right by its negative left
// bearing: a combining mark after a narrow letter reaches left of the
// line's start, and SDL_ttf's own line renderer writes it before the line's
// buffer. Composed from glyphs, every pixel stays inside the line (the
// sanitizer and memcheck stages see to the memory), and the pixels that are
// inside are SDL_ttf's.
TEST_F(SdlTest, CombiningMarksStayInsideTheirLine) {
  std::string path;
  for (const std::string& file : FontFiles()) {
    if (std::filesystem::path(file).filename() == "DejaVuSans.ttf") path = file;
  }
  if (path.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
  ASSERT_NE(font, nullptr);
  int reachingLeft = 0;
  int round = 0;
  for (const char letter : std::string("iljftI.a")) {
    for (unsigned mark = 0x300; mark < 0x370; ++mark) {
      const Mode mode = kModes[round++ % 4];
      std::string text(1, letter);
      wordblit::detail::utf8::Append(text, mark);
      SCOPED_TRACE(::testing::Message()
                   << letter << " + U+" << std::hex << mark);
      int letterAdvance = 0, markMinx = 0;
      TTF_GlyphMetrics(font, static_cast<Uint8>(letter), nullptr, nullptr,
                       nullptr, nullptr, &letterAdvance);
      TTF_GlyphMetrics(font, static_cast<Uint16>(mark), &markMinx, nullptr,
                       nullptr, nullptr, nullptr);
      reachingLeft += letterAdvance + markMinx < 0;
      const SurfacePtr want = ComposeReference(
          font, text, true, mode, DefaultFormat32(), WB_ALIGN_LEFT, kFg, kBg);
      const SurfacePtr got(
          WordblitBox(nullptr, font, text, nullptr, kFg, kBg,
                      FlagsOf(mode) | WB_UTF8 | WB_CREATE_SURFACE, 0, 0));
      ASSERT_TRUE(got) << SDL_GetError();
      ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
  // The table holds the cases it is about.
  EXPECT_GT(reachingLeft, 50);
  ForgetWordblitFont(font);
  TTF_CloseFont(font);
}

}  // namespace

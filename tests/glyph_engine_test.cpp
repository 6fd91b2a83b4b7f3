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
#include "support/sdl_fixture.h"
#include "text/wordblit.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"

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

// A font setting: style, outline, hinting and kerning.
struct Setting {
  const char* name;
  int style;
  int outline;
  int hinting;
  int kerning;
};

const Setting kSettings[] = {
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

enum class Mode { kSolid, kShaded, kBlended, kTransparentBlended };
const Mode kModes[] = {Mode::kSolid, Mode::kShaded, Mode::kBlended,
                       Mode::kTransparentBlended};

int FlagsOf(Mode mode) {
  switch (mode) {
    case Mode::kShaded: return WB_SHADED;
    case Mode::kBlended: return WB_BLENDED;
    case Mode::kTransparentBlended: return WB_BLENDED | WB_TRANSPARENT_BG;
    case Mode::kSolid: break;
  }
  return 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t newline = text.find('\n', start);
    lines.push_back(text.substr(start, newline - start));
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

// --- The reference: SDL_ttf's line, and the block composed from it ---------

int Kerning(TTF_Font* font, Uint16 a, Uint16 b) {
  if (!TTF_GetFontKerning(font)) return 0;
  const int ia = TTF_GlyphIsProvided(font, a),
            ib = TTF_GlyphIsProvided(font, b);
  return ia != 0 && ib != 0 ? TTF_GetFontKerningSize(font, ia, ib) : 0;
}

// The first character of a line (UTF-8 or Latin-1).
Uint16 FirstCharacter(const std::string& line, bool utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  if (!utf8 || p[0] < 0x80) return p[0];
  if (p[0] < 0xE0)
    return static_cast<Uint16>((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
  return static_cast<Uint16>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 |
                             (p[2] & 0x3F));
}

// SDL_ttf's rendering of a line with spaces around it, and the column in it
// where the line's own surface would begin.
struct ReferenceLine {
  SurfacePtr padded;
  int from = 0;
  int width = 0, height = 0;
};

constexpr int kPadding = 6;

ReferenceLine RenderReference(TTF_Font* font, const std::string& line,
                              bool utf8, Mode mode, SDL_Color fg,
                              SDL_Color bg) {
  ReferenceLine ref;
  const auto size = utf8 ? TTF_SizeUTF8 : TTF_SizeText;
  size(font, line.c_str(), &ref.width, &ref.height);
  if (ref.width == 0) return ref;
  const std::string spaces(kPadding, ' ');
  const std::string padded = spaces + line + spaces;
  switch (mode) {
    case Mode::kSolid:
      ref.padded.reset(utf8 ? TTF_RenderUTF8_Solid(font, padded.c_str(), fg)
                            : TTF_RenderText_Solid(font, padded.c_str(), fg));
      break;
    case Mode::kShaded:
      ref.padded.reset(
          utf8 ? TTF_RenderUTF8_Shaded(font, padded.c_str(), fg, bg)
               : TTF_RenderText_Shaded(font, padded.c_str(), fg, bg));
      break;
    default:
      ref.padded.reset(utf8 ? TTF_RenderUTF8_Blended(font, padded.c_str(), fg)
                            : TTF_RenderText_Blended(font, padded.c_str(), fg));
  }
  // Where the line's first glyph is placed in each rendering: after the
  // spaces' advances and kerning in the padded one (the first space moved
  // right by its own negative bearing, if any); moved right by its own
  // negative bearing in the line alone.
  int spaceMinx = 0, spaceAdvance = 0, firstMinx = 0;
  TTF_GlyphMetrics(font, ' ', &spaceMinx, nullptr, nullptr, nullptr,
                   &spaceAdvance);
  const Uint16 first = FirstCharacter(line, utf8);
  TTF_GlyphMetrics(font, first, &firstMinx, nullptr, nullptr, nullptr, nullptr);
  const int paddedPen = std::max(0, -spaceMinx) + kPadding * spaceAdvance +
                        (kPadding - 1) * Kerning(font, ' ', ' ') +
                        Kerning(font, ' ', first);
  ref.from = paddedPen - std::max(0, -firstMinx);
  return ref;
}

// Keeps, at each pixel of `block` under the line placed at (x, y), the
// larger of the two alphas (the block is ARGB8888).
void KeepLargerAlpha(const ReferenceLine& line, SDL_Surface* block, int x,
                     int y) {
  for (int row = 0; row < line.height; ++row) {
    for (int col = 0; col < line.width; ++col) {
      const int bx = x + col, by = y + row;
      if (bx < 0 || by < 0 || bx >= block->w || by >= block->h) continue;
      const Uint32 a = ReadPixel(line.padded.get(), line.from + col, row) >> 24;
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) +
                                            by * block->pitch) +
                  bx;
      if (a > (*p >> 24)) *p = (*p & 0x00FFFFFF) | a << 24;
    }
  }
}

// The block WordblitBox makes of `text` (no wrapping, left, centred and
// right), composed from the reference lines in `format`.
SurfacePtr ComposeReference(TTF_Font* font, const std::string& text, bool utf8,
                            Mode mode, const SDL_PixelFormat* format,
                            int aligns) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<ReferenceLine> refs;
  int width = 10, lastHeight = 0;
  for (const std::string& line : lines) {
    refs.push_back(RenderReference(font, line, utf8, mode, kFg, kBg));
    int w = 0;
    (utf8 ? TTF_SizeUTF8 : TTF_SizeText)(font, line.c_str(), &w, &lastHeight);
    width = std::max(width, w);
  }
  const int skip = TTF_FontLineSkip(font);
  const int height = (static_cast<int>(lines.size()) - 1) * skip + lastHeight;
  const bool alpha = mode == Mode::kTransparentBlended;
  SurfacePtr block =
      alpha ? NewSurface(width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                         0xFF000000)
            : NewSurface(width, height, format->BitsPerPixel, format->Rmask,
                         format->Gmask, format->Bmask, format->Amask);
  if (!alpha && format->palette != nullptr) {
    SDL_SetColors(block.get(), format->palette->colors, 0,
                  format->palette->ncolors);
  }
  if (!alpha) SDL_SetAlpha(block.get(), 0, SDL_ALPHA_OPAQUE);
  SDL_FillRect(block.get(), nullptr,
               alpha ? SDL_MapRGBA(block->format, kFg.r, kFg.g, kFg.b, 0)
                     : SDL_MapRGB(block->format, kBg.r, kBg.g, kBg.b));
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const ReferenceLine& ref = refs[i];
    if (!ref.padded) continue;
    std::vector<int> xs;
    if (aligns & WB_ALIGN_LEFT) xs.push_back(0);
    if (aligns & WB_ALIGN_CENTER) xs.push_back(width / 2 - ref.width / 2);
    if (aligns & WB_ALIGN_RIGHT) xs.push_back(width - ref.width);
    for (const int x : xs) {
      const int y = static_cast<int>(i) * skip;
      if (alpha) {
        KeepLargerAlpha(ref, block.get(), x, y);
      } else {
        SDL_Rect from = {static_cast<Sint16>(ref.from), 0,
                         static_cast<Uint16>(ref.width),
                         static_cast<Uint16>(ref.height)};
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(ref.padded.get(), &from, block.get(), &at);
      }
    }
  }
  return block;
}

SDL_PixelFormat* DefaultFormat32() {
  static SurfacePtr probe = NewSurface(1, 1, 32);
  return probe->format;
}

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
    for (const Setting& s : kSettings) {
      TTF_SetFontStyle(font, s.style);
      TTF_SetFontOutline(font, s.outline);
      TTF_SetFontHinting(font, s.hinting);
      TTF_SetFontKerning(font, s.kerning);
      for (const Mode mode : kModes) {
        ++round;
        const int aligns = round % 3 == 0   ? WB_ALIGN_LEFT | WB_ALIGN_CENTER
                           : round % 3 == 1 ? WB_ALIGN_RIGHT
                                            : WB_ALIGN_LEFT;
        const int flags = FlagsOf(mode) | aligns | (utf8 ? WB_UTF8 : 0);
        SCOPED_TRACE(::testing::Message()
                     << points << " pt, " << s.name << ", flags " << flags);
        const SurfacePtr want =
            ComposeReference(font, text, utf8, mode, DefaultFormat32(), aligns);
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
        SurfacePtr block =
            ComposeReference(font, text, utf8, mode, dest->format, aligns);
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
    WordblitForgetFont(font);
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
      text += static_cast<char>(0xC0 | mark >> 6);
      text += static_cast<char>(0x80 | (mark & 0x3F));
      SCOPED_TRACE(::testing::Message()
                   << letter << " + U+" << std::hex << mark);
      int letterAdvance = 0, markMinx = 0;
      TTF_GlyphMetrics(font, static_cast<Uint8>(letter), nullptr, nullptr,
                       nullptr, nullptr, &letterAdvance);
      TTF_GlyphMetrics(font, static_cast<Uint16>(mark), &markMinx, nullptr,
                       nullptr, nullptr, nullptr);
      reachingLeft += letterAdvance + markMinx < 0;
      const SurfacePtr want = ComposeReference(
          font, text, true, mode, DefaultFormat32(), WB_ALIGN_LEFT);
      const SurfacePtr got(
          WordblitBox(nullptr, font, text, nullptr, kFg, kBg,
                      FlagsOf(mode) | WB_UTF8 | WB_CREATE_SURFACE, 0, 0));
      ASSERT_TRUE(got) << SDL_GetError();
      ASSERT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
  // The table holds the cases it is about.
  EXPECT_GT(reachingLeft, 50);
  WordblitForgetFont(font);
  TTF_CloseFont(font);
}

}  // namespace

/*
 * Splits a text into lines, renders each one with room around it, finds where the line's own
 * pixels begin in that render, and lays those columns out in a block. RenderReference does the
 * measuring and the column arithmetic; ComposeReference and BlitReference rely on its `from`,
 * width and height to cut the line out. A null `padded` passes through these steps as a line with
 * nothing to draw. Fading comes between rendering and composing, so that overlapping lines are
 * merged by their faded alphas.
 */
#include "support/reference_block.h"

#include <algorithm>

#include "text/wordblit_box.h"

const Mode kModes[4] = {Mode::kSolid, Mode::kShaded, Mode::kBlended,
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
    // Without a further newline the count is npos - start, which substr cuts to the rest of the
    // text. "a\n" gives "a" and an empty line, and an empty text gives one empty line, so the
    // result has at least one entry.
    lines.push_back(text.substr(start, newline - start));
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

namespace {

// --- The reference: SDL_ttf's line, and the block composed from it ---------

int Kerning(TTF_Font* font, Uint16 a, Uint16 b) {
  if (!TTF_GetFontKerning(font)) return 0;
  // TTF_GlyphIsProvided returns the glyph's index, or 0 for a character the font lacks, and the
  // indices, not the characters, are what the kerning lookup takes.
  const int ia = TTF_GlyphIsProvided(font, a),
            ib = TTF_GlyphIsProvided(font, b);
  return ia != 0 && ib != 0 ? TTF_GetFontKerningSize(font, ia, ib) : 0;
}

// The first character of a line (UTF-8 or Latin-1).
Uint16 FirstCharacter(const std::string& line, bool utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  // UTF-8 of up to three bytes is decoded, which is all a Uint16 can hold: 0xE2 0x82 0xAC gives 2
  // << 12 | 2 << 6 | 0x2C = 0x20AC. The line must be well formed and not empty.
  if (!utf8 || p[0] < 0x80) return p[0];
  if (p[0] < 0xE0)
    return static_cast<Uint16>((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
  return static_cast<Uint16>((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 |
                             (p[2] & 0x3F));
}

// The spaces put on each side of a line. The same constant builds the padded string and enters the
// pen sum in RenderReference, and the two have to agree.
constexpr int kPadding = 6;

}  // namespace

ReferenceLine RenderReference(TTF_Font* font, const std::string& line,
                              bool utf8, Mode mode, SDL_Color fg,
                              SDL_Color bg) {
  ReferenceLine ref;
  const auto size = utf8 ? TTF_SizeUTF8 : TTF_SizeText;
  // The line is measured without its padding, as width and height describe the part to be cut out.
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
    // Both blended modes render alike; they part ways in ComposeReference, by the kind of block
    // they are drawn into.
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
  // Six spaces have five gaps between them, hence kPadding - 1 kernings, and one more before the
  // line's first character.
  const int paddedPen = std::max(0, -spaceMinx) + kPadding * spaceAdvance +
                        (kPadding - 1) * Kerning(font, ' ', ' ') +
                        Kerning(font, ' ', first);
  // With a space advance of 5, no kerning and a first glyph whose minx is -2, the pen is at 30 and
  // `from` is 28. In the line alone that glyph is moved right by 2, so column 28 of the padded
  // render matches column 0 of the line.
  ref.from = paddedPen - std::max(0, -firstMinx);
  return ref;
}

namespace {

// Each alpha a of a 32-bit surface with an 8-bit alpha channel (SDL_ttf's
// blended line) made (a (255 - fade) + 127) / 255.
void FadeAlpha(SDL_Surface* line, Uint8 fade) {
  const Uint32 amask = line->format->Amask;
  const int shift = line->format->Ashift;
  for (int y = 0; y < line->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(line->pixels) +
                                            y * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      const Uint32 a = (row[x] & amask) >> shift;
      // Adding 127 rounds the division to the nearest value: an alpha of 200 with a fade of 55
      // gives (200 * 200 + 127) / 255 = 157. Full alpha becomes exactly 255 - fade, and the colour
      // bits are kept.
      row[x] = (row[x] & ~amask) | ((a * (255 - fade) + 127) / 255) << shift;
    }
  }
}

// Keeps, at each pixel of `block` under the line placed at (x, y), the
// larger of the two alphas (the block is ARGB8888).
void KeepLargerAlpha(const ReferenceLine& line, SDL_Surface* block, int x,
                     int y) {
  for (int row = 0; row < line.height; ++row) {
    for (int col = 0; col < line.width; ++col) {
      const int bx = x + col, by = y + row;
      if (bx < 0 || by < 0 || bx >= block->w || by >= block->h) continue;
      // Columns are counted from `from`, which leaves the padding out. The shift takes the alpha
      // from the top byte, where SDL_ttf's blended surfaces hold it.
      const Uint32 a = ReadPixel(line.padded.get(), line.from + col, row) >> 24;
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) +
                                            by * block->pitch) +
                  bx;
      if (a > (*p >> 24)) *p = (*p & 0x00FFFFFF) | a << 24;
    }
  }
}

}  // namespace

SurfacePtr ComposeReference(TTF_Font* font, const std::string& text, bool utf8,
                            Mode mode, const SDL_PixelFormat* format,
                            int aligns, SDL_Color kFg, SDL_Color kBg,
                            Uint8 fade) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<ReferenceLine> refs;
  int width = 10, lastHeight = 0;
  for (const std::string& line : lines) {
    refs.push_back(RenderReference(font, line, utf8, mode, kFg, kBg));
    // Only blended lines are faded here. For solid and shaded modes `fade` has no effect, so the
    // caller has to pass colours that are faded already.
    if (fade != 0 && refs.back().padded &&
        (mode == Mode::kBlended || mode == Mode::kTransparentBlended)) {
      FadeAlpha(refs.back().padded.get(), fade);
    }
    // Measured again for lastHeight, which ends up as the last line's height even when that line
    // is empty.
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
  // The palette has to be in place before the fill below, because SDL_MapRGB picks the nearest
  // entry of the palette the block has then.
  if (!alpha && format->palette != nullptr) {
    SDL_SetColors(block.get(), format->palette->colors, 0,
                  format->palette->ncolors);
  }
  // Clears the SDL_SRCALPHA that a format with an alpha mask brings with it, so that the block is
  // copied, not blended, when blitted.
  if (!alpha) SDL_SetAlpha(block.get(), 0, SDL_ALPHA_OPAQUE);
  SDL_FillRect(block.get(), nullptr,
               alpha ? SDL_MapRGBA(block->format, kFg.r, kFg.g, kFg.b, 0)
                     : SDL_MapRGB(block->format, kBg.r, kBg.g, kBg.b));
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const ReferenceLine& ref = refs[i];
    if (!ref.padded) continue;
    std::vector<int> xs;
    // No alignment is assumed: with none of the three bits in `aligns` nothing is drawn. With
    // several, the line is drawn once for each.
    if (aligns & WB_ALIGN_LEFT) xs.push_back(0);
    if (aligns & WB_ALIGN_CENTER) xs.push_back(width / 2 - ref.width / 2);
    if (aligns & WB_ALIGN_RIGHT) xs.push_back(width - ref.width);
    for (const int x : xs) {
      const int y = static_cast<int>(i) * skip;
      if (alpha) {
        KeepLargerAlpha(ref, block.get(), x, y);
      } else {
        // The source rectangle limits the blit to the line's own columns, so pixels that glyphs
        // spill into the padding stay out of the block.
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

// The render's own colour key or alpha decides how it lands on dest, and dest's clip rectangle
// applies. A line without a render leaves dest untouched.
void BlitReference(const ReferenceLine& line, SDL_Surface* dest, int x, int y) {
  if (!line.padded) return;
  SDL_Rect from = {static_cast<Sint16>(line.from), 0,
                   static_cast<Uint16>(line.width),
                   static_cast<Uint16>(line.height)};
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(line.padded.get(), &from, dest, &at);
}

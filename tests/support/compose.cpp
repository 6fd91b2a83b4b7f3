/*
 * Builds the expected pixels of a text block in two passes: the lines are measured, then the
 * background is filled and the glyphs are drawn over it. The order matters in Compose, because a
 * centred or right-hand place depends on the widest line. ComposeBlock and ComposeBox just pick
 * the Composition it works from, while ComposeView repeats the scheme for a run of lines cut off
 * at a reveal offset. Transparent blended text takes a path of its own, merging alphas by hand;
 * other text is put down by SDL's blit.
 */
#include "support/compose.h"

#include <algorithm>

#include "text/wordblit_box.h"

namespace {

const SDL_Color kComposeWhite = {255, 255, 255, 0};
const SDL_Color kComposeBlack = {0, 0, 0, 0};

// WB_BLENDED is tested before WB_SHADED, so it wins when both are set, and with neither the glyphs
// are solid. The background colour reaches SDL_ttf only for shaded text. The caller owns the
// surface returned and has to allow for null.
SDL_Surface* RenderGlyphs(TTF_Font* font, const std::string& line, int flags,
                          SDL_Color fg, SDL_Color bg) {
  const bool utf8 = flags & WB_UTF8;
  const char* text = line.c_str();
  if (flags & WB_BLENDED) {
    return utf8 ? TTF_RenderUTF8_Blended(font, text, fg)
                : TTF_RenderText_Blended(font, text, fg);
  }
  if (flags & WB_SHADED) {
    return utf8 ? TTF_RenderUTF8_Shaded(font, text, fg, bg)
                : TTF_RenderText_Shaded(font, text, fg, bg);
  }
  return utf8 ? TTF_RenderUTF8_Solid(font, text, fg)
              : TTF_RenderText_Solid(font, text, fg);
}

// Keeps, at each pixel of `block` (ARGB8888) under `glyphs` placed at
// (x, y), the larger of the two alphas.
void KeepLargerAlpha(SDL_Surface* glyphs, SDL_Surface* block, int x, int y) {
  for (int row = 0; row < glyphs->h; ++row) {
    for (int col = 0; col < glyphs->w; ++col) {
      const int bx = x + col, by = y + row;
      // The pixels are written through a raw pointer, which SDL does not clip, so glyphs reaching
      // past the block's edges have to be left out here.
      if (bx < 0 || by < 0 || bx >= block->w || by >= block->h) continue;
      Uint8 r, g, b, a;
      SDL_GetRGBA(ReadPixel(glyphs, col, row), glyphs->format, &r, &g, &b, &a);
      Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) +
                                            by * block->pitch) +
                  bx;
      // Only the top byte changes, so the colour the block was filled with stays. A glyph alpha of
      // 0x40 over a stored 0xC0 leaves the pixel alone; 0xF0 over it makes the alpha 0xF0.
      if (a > (*p >> 24)) *p = (*p & 0x00FFFFFF) | Uint32{a} << 24;
    }
  }
}

}  // namespace

Composed Compose(TTF_Font* font, const std::vector<std::string>& lines,
                 SDL_Color fg, SDL_Color bg, const Composition& how,
                 const SDL_PixelFormat* format) {
  // The flags are cleared once, before anything reads them, so that measuring and rendering agree
  // on the encoding and the glyph mode.
  const int flags = how.box ? how.flags : how.flags & ~(WB_SHADED | WB_UTF8);
  const bool utf8 = flags & WB_UTF8;
  const int step = TTF_FontLineSkip(font) + how.spacing;
  // A block is at least 10 pixels wide: lines measuring 0 and 4 still give 10. lastHeight is
  // overwritten by each line, so the last line's height is what remains after the loop.
  int width = 10, lastHeight = 0;
  std::vector<int> widths;
  for (const std::string& line : lines) {
    int w = 0;
    if (utf8) {
      TTF_SizeUTF8(font, line.c_str(), &w, &lastHeight);
    } else {
      TTF_SizeText(font, line.c_str(), &w, &lastHeight);
    }
    widths.push_back(w);
    width = std::max(width, w);
  }
  // The last line adds its full height and the lines before it one step each: three lines with a
  // step of 20 and a last height of 24 give 2 * 20 + 24 = 64. The sum needs at least one line.
  const int height = (static_cast<int>(lines.size()) - 1) * step + lastHeight;
  const bool transparent = flags & WB_TRANSPARENT_BG;
  const bool alpha = how.box && transparent && (flags & WB_BLENDED);
  Composed out;
  if (alpha) {
    out.block = NewSurface(width, height, 32, 0x00FF0000, 0x0000FF00,
                           0x000000FF, 0xFF000000);
  } else {
    out.block = NewSurface(width, height, format->BitsPerPixel, format->Rmask,
                           format->Gmask, format->Bmask, format->Amask);
    // Opaque, with the destination's palette where it has one.
    if (format->palette != nullptr) {
      SDL_SetColors(out.block.get(), format->palette->colors, 0,
                    format->palette->ncolors);
    }
    // SDL 1.2 sets SDL_SRCALPHA on a surface created with an alpha mask. With the flag cleared, a
    // blit from the block copies its pixels and does not blend them.
    SDL_SetAlpha(out.block.get(), 0, SDL_ALPHA_OPAQUE);
  }
  // Text in its own background colour would vanish with the colour key, so the background is
  // swapped: black text gets white, any other colour black. This has to come before the key is
  // mapped and the glyphs are rendered.
  if (transparent && fg.r == bg.r && fg.g == bg.g && fg.b == bg.b) {
    bg = (fg.r == 0 && fg.g == 0 && fg.b == 0) ? kComposeWhite : kComposeBlack;
  }
  // An alpha block starts as fg at alpha 0 everywhere, so that drawing has only alphas to raise.
  // Otherwise the key is bg as the block's own format holds it, which for a palette means the
  // colours must be set already.
  out.key = alpha ? SDL_MapRGBA(out.block->format, fg.r, fg.g, fg.b, 0)
                  : SDL_MapRGB(out.block->format, bg.r, bg.g, bg.b);
  SDL_FillRect(out.block.get(), nullptr, out.key);

  const bool center = flags & WB_ALIGN_CENTER;
  const bool right = flags & WB_ALIGN_RIGHT;
  // Left is the fallback when no other alignment is asked for. The alignments add up:
  // WB_ALIGN_LEFT with WB_ALIGN_CENTER draws the line twice.
  const bool left = (flags & WB_ALIGN_LEFT) || !(center || right);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SurfacePtr glyphs(RenderGlyphs(font, lines[i], flags, fg, bg));
    if (!glyphs) continue;  // a line of zero width: SDL_ttf renders none
    std::vector<int> xs;
    if (left) xs.push_back(0);
    // Each half is rounded down by itself: a width of 10 and a line of 5 give 5 - 2 = 3, where (10
    // - 5) / 2 would give 2.
    if (center) xs.push_back(width / 2 - widths[i] / 2);
    // For Wordblit's block with WB_ALIGN_RIGHT alone, xs stays empty and the line is not drawn.
    if (right && how.box) xs.push_back(width - widths[i]);
    const int y = static_cast<int>(i) * step;
    for (const int x : xs) {
      if (alpha) {
        KeepLargerAlpha(glyphs.get(), out.block.get(), x, y);
      } else {
        // SDL writes the clipped rectangle back into `at`, so it is made afresh for each blit.
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(glyphs.get(), nullptr, out.block.get(), &at);
      }
    }
  }
  // An alpha block needs no key, as its transparency is in the pixels.
  if (transparent && !alpha) {
    SDL_SetColorKey(out.block.get(), SDL_SRCCOLORKEY, out.key);
  }
  return out;
}

// Spacing stays at 0, so lines are a plain line skip apart. The key comes back with the block.
Composed ComposeBlock(TTF_Font* font, const std::vector<std::string>& lines,
                      SDL_Color fg, SDL_Color bg, int flags,
                      const SDL_PixelFormat* format) {
  Composition how;
  how.flags = flags;
  how.box = false;
  return Compose(font, lines, fg, bg, how, format);
}

SurfacePtr ComposeBox(TTF_Font* font, const std::vector<std::string>& lines,
                      SDL_Color fg, SDL_Color bg, int flags, int spacing,
                      const SDL_PixelFormat* format) {
  Composition how;
  how.flags = flags;
  how.spacing = spacing;
  return Compose(font, lines, fg, bg, how, format).block;
}

// The static surface owns the format, so the pointer stays valid between calls and must not be
// freed by the caller.
SDL_PixelFormat* DefaultFormat32() {
  static SurfacePtr probe = NewSurface(1, 1, 32);
  return probe->format;
}

// The view's block composed from bare SDL_ttf renders of each line's
// characters before the reveal, at the line's place in the whole layout:
// `first` lines from `from`, revealed to `reveal` (an offset of `text`).
SurfacePtr ComposeView(TTF_Font* font, const std::vector<RuleLine>& lines,
                       std::size_t from, std::size_t count, std::size_t reveal,
                       int flags, int spacing, int blockWidth, SDL_Color fg,
                       SDL_Color bg) {
  const int step = TTF_FontLineSkip(font) + spacing;
  std::vector<std::string> texts;
  std::vector<int> xs;
  int lastHeight = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const RuleLine& line = lines[i];
    // With line.first at 12, a text of 5 bytes and reveal at 15, 3 bytes are shown. Testing reveal
    // <= line.first first keeps the unsigned subtraction from wrapping round.
    const std::size_t shown =
        reveal <= line.first ? 0
                             : std::min(line.text.size(), reveal - line.first);
    // A character that starts before the reveal is drawn whole.
    std::string prefix;
    for (const std::string& ch : Characters(line.text, true)) {
      if (prefix.size() >= shown) break;
      prefix += ch;
    }
    texts.push_back(prefix);
    int w = 0;
    // The whole line is measured, not the prefix, so that text keeps its place as more of it is
    // revealed.
    TTF_SizeUTF8(font, line.text.c_str(), &w, &lastHeight);
    // Unlike in Compose, a line gets a single place here, and centre wins over right.
    xs.push_back((flags & WB_ALIGN_CENTER)  ? blockWidth / 2 - w / 2
                 : (flags & WB_ALIGN_RIGHT) ? blockWidth - w
                                            : 0);
  }
  const int height = (static_cast<int>(count) - 1) * step + lastHeight;
  const bool alpha = (flags & WB_TRANSPARENT_BG) && (flags & WB_BLENDED);
  SurfacePtr block = alpha ? NewSurface(blockWidth, height, 32, 0x00FF0000,
                                        0x0000FF00, 0x000000FF, 0xFF000000)
                           : NewSurface(blockWidth, height, 32);
  SDL_FillRect(block.get(), nullptr,
               alpha ? SDL_MapRGBA(block->format, fg.r, fg.g, fg.b, 0)
                     : SDL_MapRGB(block->format, bg.r, bg.g, bg.b));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // SDL_ttf renders no surface for an empty text, and `glyphs` is dereferenced below. The line
    // still counts in the block's height.
    if (texts[i].empty()) continue;
    SurfacePtr glyphs(
        (flags & WB_BLENDED)
            ? TTF_RenderUTF8_Blended(font, texts[i].c_str(), fg)
        : (flags & WB_SHADED)
            ? TTF_RenderUTF8_Shaded(font, texts[i].c_str(), fg, bg)
            : TTF_RenderUTF8_Solid(font, texts[i].c_str(), fg));
    const int y = static_cast<int>(i) * step;
    if (alpha) {
      for (int row = 0; row < glyphs->h; ++row) {
        for (int col = 0; col < glyphs->w; ++col) {
          const int bx = xs[i] + col, by = y + row;
          if (bx >= block->w || by >= block->h || by < 0) continue;
          const Uint32 a = ReadPixel(glyphs.get(), col, row) >> 24;
          Uint32* p =
              reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) +
                                        by * block->pitch) +
              bx;
          if (a > (*p >> 24)) *p = (*p & 0x00FFFFFF) | a << 24;
        }
      }
    } else {
      SDL_Rect at = {static_cast<Sint16>(xs[i]), static_cast<Sint16>(y), 0, 0};
      SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
    }
  }
  return block;
}

// Lines painted with SDL_ttf's own line renderers: for fonts and texts the
// glyph store cannot reproduce (see GlyphStore::SetFor).
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "gfx/internal/display_values.h"
#include "text/paint/block_painters.h"
#include "text/paint/block_surfaces.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

// The glyphs of a piece of line `index` as the mode draws them, or null,
// with SDL's error saying which line, when SDL_ttf renders none.
SurfacePtr RenderPiece(TTF_Font* font, const LinePiece& piece,
                       std::size_t index, const DrawingMode& mode, bool hides) {
  // SDL_ttf reads up to a NUL: a piece that ends elsewhere is copied.
  std::string copy;
  const char* text =
      TextForSdlTtf(piece.begin, piece.end, mode.utf8, hides, &copy);
  SDL_Surface* rendered = nullptr;
  switch (mode.glyphs) {
    case Glyphs::kBlended:
      rendered = mode.utf8 ? TTF_RenderUTF8_Blended(font, text, mode.fg)
                           : TTF_RenderText_Blended(font, text, mode.fg);
      break;
    case Glyphs::kShaded: {
      const SDL_Color bg = Background(mode);
      rendered = mode.utf8 ? TTF_RenderUTF8_Shaded(font, text, mode.fg, bg)
                           : TTF_RenderText_Shaded(font, text, mode.fg, bg);
      break;
    }
    case Glyphs::kSolid:
      rendered = mode.utf8 ? TTF_RenderUTF8_Solid(font, text, mode.fg)
                           : TTF_RenderText_Solid(font, text, mode.fg);
      break;
  }
  if (rendered == nullptr) ReportLineFailed(index);
  return SurfacePtr(rendered);
}

// Raises the alpha of the block's pixels under the rendered piece, placed at
// (x, y), to the piece's alpha where that is larger. The block has the alpha
// in the top byte; the piece is a 32-bit surface whose own format says where
// its alpha is. The piece is clipped to the block.
void MaxAlphaAt(const SDL_Surface* piece, SDL_Surface* block, long long x,
                long long y) {
  const Uint32 pieceAlpha = piece->format->Amask;
  const int shift = 24 - piece->format->Ashift;
  const long long left = std::max(0LL, -x);
  const long long right = std::min<long long>(piece->w, block->w - x);
  const long long top = std::max(0LL, -y);
  const long long bottom = std::min<long long>(piece->h, block->h - y);
  for (long long row = top; row < bottom; ++row) {
    const Uint32* from = reinterpret_cast<const Uint32*>(RowOf(piece, row));
    Uint32* to = reinterpret_cast<Uint32*>(RowOf(block, y + row)) + x;
    for (long long col = left; col < right; ++col) {
      const Uint32 alpha = (from[col] & pieceAlpha) << shift;
      if (alpha > (to[col] & kBlendedA)) {
        to[col] = (to[col] & ~kBlendedA) | alpha;
      }
    }
  }
}

// True for a rendered piece whose alpha MaxAlphaAt can read: 32-bit, with an
// 8-bit alpha channel (as SDL_ttf's blended lines are).
bool HasByteAlpha(const SDL_Surface* piece) {
  const SDL_PixelFormat* f = piece->format;
  return f->BytesPerPixel == 4 && f->Amask == Uint32{0xFF} << f->Ashift;
}

// Raises the block's alpha under every place of one rendered piece. False,
// with SDL's error set, when its alpha cannot be read.
bool KeepAlpha(SDL_Surface* rendered, std::size_t index, SDL_Surface* block,
               const LinePlaces& places, long long x, long long y) {
  if (!HasByteAlpha(rendered)) {
    SetError("line %zu was rendered without an 8-bit alpha channel", index + 1);
    return false;
  }
  if (SDL_MUSTLOCK(rendered) && SDL_LockSurface(rendered) != 0) return false;
  for (int c = 0; c < places.count; ++c) {
    MaxAlphaAt(rendered, block, places.x[c] + x, y);
  }
  if (SDL_MUSTLOCK(rendered)) SDL_UnlockSurface(rendered);
  return true;
}

// A blended piece's alpha faded as the mode asks (SDL_ttf's blended
// surfaces have an 8-bit alpha channel; they need no lock).
void FadePiece(SDL_Surface* rendered, const DrawingMode& mode) {
  if (mode.glyphs != Glyphs::kBlended || mode.fade == 0 ||
      !HasByteAlpha(rendered)) {
    return;
  }
  const Uint32 amask = rendered->format->Amask;
  const int shift = rendered->format->Ashift;
  for (int y = 0; y < rendered->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(RowOf(rendered, y));
    for (int x = 0; x < rendered->w; ++x) {
      const Uint8 a = static_cast<Uint8>((row[x] & amask) >> shift);
      row[x] = (row[x] & ~amask) |
               static_cast<Uint32>(FadedCoverage(a, mode.fade)) << shift;
    }
  }
}

}  // namespace

void ReportLineFailed(std::size_t index) {
  const std::string why = SDL_GetError();
  SetError("line %zu could not be rendered: %s", index + 1, why.c_str());
}

// The per-pixel alpha block is composed by hand rather than blitted, as a
// blit would blend one line's glyphs into the next one's instead of keeping
// the larger alpha; its rows need no view, as no SDL coordinate is
// involved. Other blocks get each piece blitted at each of its places.
bool PaintWithSdlTtf(SDL_Surface* block, const BlockLines& lines,
                     const DrawingMode& mode) {
  BlitTarget target(block);
  return lines.ForEach(
      mode, [&](std::size_t i, long long y, const LinePlaces& places) {
        return lines.ForEachPiece(i, [&](const LinePiece& piece) {
          const SurfacePtr rendered =
              RenderPiece(lines.font, piece, i, mode, lines.lineSet.hides);
          if (!rendered) return false;
          FadePiece(rendered.get(), mode);
          if (mode.perPixelAlpha) {
            return KeepAlpha(rendered.get(), i, block, places, piece.x, y);
          }
          int row = static_cast<int>(y);
          SDL_Surface* surface = target.For(&row);
          if (surface == nullptr) return false;
          for (int c = 0; c < places.count; ++c) {
            BlitWhole(rendered.get(), surface, places.x[c] + piece.x, row);
          }
          return true;
        });
      });
}

}  // namespace wordblit::detail

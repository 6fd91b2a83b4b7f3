/*
 * Measures the lines to size one block, fills it, renders each line and copies it to its row, then
 * hands the block back or blits it onto dest. The measuring pass must come first, because the
 * block's width and height depend on every line.
 */
#include "printer_floor.h"

#include "gfx/display.h"

SDL_Surface* PrinterFloor(SDL_Surface* dest, TTF_Font* font,
                          const std::vector<std::string>& lines, SDL_Color fg,
                          SDL_Color bg, bool blended, bool transparent) {
  const int count = static_cast<int>(lines.size());
  const int skip = TTF_FontLineSkip(font);

  // One TTF_SizeText per line.
  int width = 10;
  int lastHeight = 10;
  for (const std::string& line : lines) {
    int w = 0;
    TTF_SizeText(font, line.c_str(), &w, &lastHeight);
    if (w > width) width = w;
  }
  // Rows advance by the line skip, but the last needs its full height, left in lastHeight by the
  // final TTF_SizeText: 3 lines, skip 14, height 15 give 2 * 14 + 15 = 43.
  const int height = (count - 1) * skip + lastHeight;

  // One block, created and filled (and colour-keyed).
  SDL_Surface* block =
      dest != nullptr
          ? SDL_CreateRGBSurface(0, width, height, dest->format->BitsPerPixel,
                                 dest->format->Rmask, dest->format->Gmask,
                                 dest->format->Bmask, dest->format->Amask)
          : SDL_CreateRGBSurface(0, width, height, SCREEN_BPP, 0, 0, 0, 0);
  if (block == nullptr) return nullptr;
  const Uint32 background = SDL_MapRGB(block->format, bg.r, bg.g, bg.b);
  SDL_FillRect(block, nullptr, background);
  if (transparent) {
    // The key acts only when the block is a blit's source, so the line blits below are unaffected.
    SDL_SetColorKey(block, SDL_SRCCOLORKEY | SDL_RLEACCEL, background);
  }

  // One render and one blit per line.
  for (int i = 0; i < count; ++i) {
    SDL_Surface* rendered =
        blended ? TTF_RenderText_Blended(font, lines[i].c_str(), fg)
                : TTF_RenderText_Solid(font, lines[i].c_str(), fg);
    // SDL_ttf gives null for an empty line; its row stays background, and later lines keep their
    // places because y comes from i.
    if (rendered == nullptr) continue;
    SDL_Rect at;
    at.x = 0;
    at.y = static_cast<Sint16>(i * skip);
    at.w = 0;
    at.h = 0;
    SDL_BlitSurface(rendered, nullptr, block, &at);
    SDL_FreeSurface(rendered);
  }

  if (dest == nullptr) return block;

  // In blit mode, one blit of the block.
  SDL_Rect at;
  at.x = 0;
  at.y = 0;
  at.w = 0;
  at.h = 0;
  SDL_BlitSurface(block, nullptr, dest, &at);
  SDL_FreeSurface(block);
  return nullptr;
}

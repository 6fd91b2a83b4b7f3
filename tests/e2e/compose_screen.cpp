// Composes the screen the demo is expected to show, from bare SDL and
// SDL_ttf calls only (nothing of the library's printer; of the library it
// uses only the owned-surface type), and saves it as a BMP file. The
// end-to-end test compares a screenshot of the real window with it.
//
//   e2e_compose_screen FONT OUT.bmp
//
// Standard output gets one line per sample, "NAME WxH+X+Y", the rectangle the
// sample covers on the screen, so that a failing comparison can say which
// sample differs. Exit status 0 on success, 1 on any failure.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/internal/surface_ptr.h"

using wordblit::detail::SurfacePtr;

namespace {

const int kScreenWidth = 640;
const int kScreenHeight = 480;
const int kScreenDepth = 32;
const int kMinBlockWidth = 10;

struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// One of the demo's samples: its lines, how it is drawn and where it goes.
struct Sample {
  const char* name;
  int points;
  std::vector<std::string> lines;
  bool transparent;
  bool centred;  // centred on the screen; otherwise at (x, y)
  int x, y;
};

const SDL_Color kWhite = {255, 255, 255, 0};
const SDL_Color kBlue = {0, 0, 255, 0};

std::vector<Sample> DemoSamples() {
  return {
      {"title", 34, {"This is Arial, 34 point."}, false, true, 0, 0},
      {"opaque", 12, {"An Arial 12 blit in one line !!"}, false, false, 20, 40},
      {"transparent",
       12,
       {"An Arial 12 blit, transparent background,", "multiline...line."},
       true,
       false,
       300,
       400},
  };
}

SurfacePtr NewScreenSurface(int w, int h) {
  return SurfacePtr(
      SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, kScreenDepth, 0, 0, 0, 0));
}

// A blue block as wide as the widest line (never narrower than 10 pixels)
// and tall enough for the lines at the font's line skip; each line is
// rendered solid in white at the block's left edge. A transparent sample's
// blue becomes the block's colour key.
SurfacePtr ComposeBlock(TTF_Font* font, const Sample& sample) {
  const int skip = TTF_FontLineSkip(font);
  int width = kMinBlockWidth;
  int lastHeight = 0;
  for (const std::string& line : sample.lines) {
    int w = 0;
    TTF_SizeText(font, line.c_str(), &w, &lastHeight);
    width = std::max(width, w);
  }
  const int height =
      (static_cast<int>(sample.lines.size()) - 1) * skip + lastHeight;
  SurfacePtr block = NewScreenSurface(width, height);
  if (!block) return nullptr;
  const Uint32 blue = SDL_MapRGB(block->format, kBlue.r, kBlue.g, kBlue.b);
  SDL_FillRect(block.get(), nullptr, blue);
  if (sample.transparent) SDL_SetColorKey(block.get(), SDL_SRCCOLORKEY, blue);
  for (size_t i = 0; i < sample.lines.size(); ++i) {
    SurfacePtr glyphs(
        TTF_RenderText_Solid(font, sample.lines[i].c_str(), kWhite));
    if (!glyphs) return nullptr;
    SDL_Rect at = {0, static_cast<Sint16>(i * skip), 0, 0};
    SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
  }
  return block;
}

// Blits the sample onto the screen and reports the rectangle it covers.
bool DrawSample(SDL_Surface* screen, const char* fontPath,
                const Sample& sample) {
  const FontPtr font(TTF_OpenFont(fontPath, sample.points));
  if (!font) {
    std::fprintf(stderr, "cannot open %s: %s\n", fontPath, TTF_GetError());
    return false;
  }
  const SurfacePtr block = ComposeBlock(font.get(), sample);
  if (!block) {
    std::fprintf(stderr, "cannot compose %s: %s\n", sample.name,
                 SDL_GetError());
    return false;
  }
  const int x = sample.centred ? screen->w / 2 - block->w / 2 : sample.x;
  const int y = sample.centred ? screen->h / 2 - block->h / 2 : sample.y;
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_BlitSurface(block.get(), nullptr, screen, &at);
  std::printf("%s %dx%d+%d+%d\n", sample.name, block->w, block->h, x, y);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT OUT.bmp\n", argv[0]);
    return 1;
  }
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    const SurfacePtr screen = NewScreenSurface(kScreenWidth, kScreenHeight);
    if (!screen) {
      status = 1;
    } else {
      SDL_FillRect(screen.get(), nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
      for (const Sample& sample : DemoSamples()) {
        if (!DrawSample(screen.get(), argv[1], sample)) status = 1;
      }
      if (status == 0 && SDL_SaveBMP(screen.get(), argv[2]) != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", argv[2], SDL_GetError());
        status = 1;
      }
    }
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}

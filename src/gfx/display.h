// Display settings, colour constants, and the smallest operations on
// rectangles and colours: constructors, comparison, mapping and filling.
#ifndef WORDBLIT_GFX_DISPLAY_H
#define WORDBLIT_GFX_DISPLAY_H

#include <SDL.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// The video mode the demo opens. SCREEN_BPP is also the depth of the
// surfaces the printer creates on its own.
extern const int SCREEN_WIDTH;   // 640
extern const int SCREEN_HEIGHT;  // 480
extern const int SCREEN_BPP;     // 32

// Named colours; `unused` is 0 in each.
extern const SDL_Color COLOR_GRAY;       // 128, 128, 128
extern const SDL_Color COLOR_DARK_GRAY;  //  64,  64,  64
extern const SDL_Color COLOR_RED;        // 255,   0,   0
extern const SDL_Color COLOR_BLUE;       //   0,   0, 255
extern const SDL_Color COLOR_GREEN;      //   0, 128,   0
extern const SDL_Color COLOR_LIME;       //   0, 255,   0
extern const SDL_Color COLOR_YELLOW;     // 255, 255,   0
extern const SDL_Color COLOR_MAGENTA;    // 255,   0, 255
extern const SDL_Color COLOR_OLIVE;      // 128, 128,   0
extern const SDL_Color COLOR_WHITE;      // 255, 255, 255
extern const SDL_Color COLOR_BLACK;      //   0,   0,   0
// Pixels of exactly this pale blue count as empty in PixelCollision.
extern const SDL_Color COLOR_TRANSPARENT;  // 164, 192, 234

// Returns a rectangle with the four fields set. Each field keeps the low
// 16 bits of its argument (x and y signed, w and h unsigned); nothing is
// clipped or checked.
SDL_Rect MakeRect(int x, int y, int w, int h);

// Returns a colour with r, g, b set and `unused` 0. MakeColor in C++.
SDL_Color MakeColorRGB(Uint8 r, Uint8 g, Uint8 b);

// Returns a colour with all four fields set. MakeColor in C++.
SDL_Color MakeColorRGBA(Uint8 r, Uint8 g, Uint8 b, Uint8 unused);

// True when r, g and b are pairwise equal; `unused` is not compared.
bool ColorsEqual(SDL_Color a, SDL_Color b);

// The negation of ColorsEqual.
bool ColorsDiffer(SDL_Color a, SDL_Color b);

// Returns the pixel value SDL_MapRGB gives for the colour's r, g, b in
// `format`. A pixel value is only meaningful within its own format.
Uint32 MapColor(const SDL_PixelFormat* format, SDL_Color color);

// Fills `rect` of `surface` (the whole surface when rect is null, clipped
// as SDL clips) with `color` mapped in the surface's own format. Returns -1
// when surface is null (nothing done), otherwise SDL_FillRect's result:
// 0 on success, -1 on failure. Does not lock: SDL_FillRect locks itself.
// FillSurface in C++, which takes the colour by reference.
int FillSurfaceColor(SDL_Surface* surface, SDL_Rect* rect, SDL_Color color);

WORDBLIT_END_C

#ifdef __cplusplus

// Returns a colour with r, g, b set and `unused` 0.
SDL_Color MakeColor(Uint8 r, Uint8 g, Uint8 b);

// Returns a colour with all four fields set.
SDL_Color MakeColor(Uint8 r, Uint8 g, Uint8 b, Uint8 unused);

// FillSurfaceColor, with the colour read through a reference.
int FillSurface(SDL_Surface* surface, SDL_Rect* rect, const SDL_Color& color);

#endif

#endif

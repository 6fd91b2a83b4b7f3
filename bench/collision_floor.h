// The collision test's floor: the bare memory work of a scan that finds no
// hit, written plainly, for the benchmarks to set PixelCollision against.
#ifndef WORDBLIT_BENCH_COLLISION_FLOOR_H
#define WORDBLIT_BENCH_COLLISION_FLOOR_H

#include <SDL.h>

// Reads the pixels of the top-left size x size square of both surfaces once,
// row by row, each surface's pixel at a point and then the other's, and
// compares each with `empty`; returns true at the first point where neither
// is empty. One loop per depth (1 to 4 bytes a pixel, both surfaces the
// same), chosen once. Nothing is locked or clipped: the surfaces are plain
// software surfaces at least size x size. False for other depths.
bool CollisionFloor(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty);

// The same scan through the library's GetPixel, one call per pixel: the
// straightforward loop a caller would write.
bool GetPixelLoop(SDL_Surface* a, SDL_Surface* b, int size, Uint32 empty);

#endif

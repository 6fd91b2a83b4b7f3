// The pixel-exact collision test between two surfaces placed in one common
// coordinate space, such as two sprites on the screen.
#ifndef WORDBLIT_GFX_COLLISION_H
#define WORDBLIT_GFX_COLLISION_H

#include <SDL.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// Returns true when some point covered by both rectangles has a pixel that
// is not empty in either surface, false otherwise. A pixel is empty when it
// equals COLOR_TRANSPARENT mapped once in surfaceA's format; surfaceB's
// pixels are compared with that same value. rectA and rectB give each
// surface's top-left position and the size that is taken into account
// (normally the surface's own size). None of the four may be null.
//
// `overlap`, when not null, is the part of the common space to scan, used
// as given; when null, rectangles that do not meet (RectsOverlap false)
// give false at once, before anything is locked, and otherwise the scan
// covers RectIntersection(rectA, rectB). Only the part of the scanned area
// that lies inside both surfaces is read: a point outside either surface
// counts as empty.
//
// Once the scan is decided, surfaceA and then surfaceB are locked where
// SDL_MUSTLOCK says they must be (also when nothing is read), and both are
// unlocked in the same order before returning. When SDL_LockSurface fails
// for either, whatever was locked is unlocked again, nothing is read, and the
// result is false. The scan runs row by row from the top, left to right, and
// stops at the first colliding point.
bool PixelCollision(const SDL_Rect* overlap, const SDL_Rect* rectA,
                    SDL_Surface* surfaceA, const SDL_Rect* rectB,
                    SDL_Surface* surfaceB);

WORDBLIT_END_C

#endif

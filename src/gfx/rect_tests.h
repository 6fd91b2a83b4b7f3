// Tests over pairs of rectangles: three forms of containment, overlap, and
// the common rectangle. Every sum and comparison is made in int after
// widening each field with its own signedness, so an edge such as x + w
// never wraps at 16 bits. Edges are inclusive: rectangles that only touch
// overlap. None of these functions modifies its operands.
#ifndef WORDBLIT_GFX_RECT_TESTS_H
#define WORDBLIT_GFX_RECT_TESTS_H

#include <SDL.h>

#include "../util/c_linkage.h"

WORDBLIT_BEGIN_C

// True when `a` lies within `b`, right and bottom edges included:
// a.x >= b.x, a.y >= b.y, a.x + a.w <= b.x + b.w and a.y + a.h <= b.y + b.h.
bool RectInsideRect(const SDL_Rect* a, const SDL_Rect* b);

// True when a.x >= b.x, a.y >= b.y, a.w <= b.w and a.h <= b.h: the four
// fields compared directly, w and h as if they were far-corner coordinates.
// Agrees with RectInsideRect when the two share their top-left corner.
bool RectFieldsWithin(const SDL_Rect* a, const SDL_Rect* b);

// True when RectFieldsWithin holds, or when it holds with horizontal slack
// only (a.x >= b.x - toleranceX and a.w <= b.w + toleranceX, y and h
// unchanged), or with vertical slack only (a.y >= b.y - toleranceY and
// a.h <= b.h + toleranceY, x and w unchanged), tried in that order. The
// slack is granted on one axis at a time: a rectangle that needs both at
// once is refused.
bool RectFieldsWithinTolerant(const SDL_Rect* a, const SDL_Rect* b,
                              int toleranceX, int toleranceY);

// True when the rectangles meet or touch: a.y <= b.y + b.h,
// a.x <= b.x + b.w, b.y <= a.y + a.h and b.x <= a.x + a.w.
bool RectsOverlap(const SDL_Rect* a, const SDL_Rect* b);

// Returns the common rectangle of `a` and `b`; rectangles that only touch
// give one of zero width or height. Returns (-1, -1, 0, 0) when
// RectsOverlap is false. That value is also a true intersection of zero
// size at (-1, -1): ask RectsOverlap to tell the two apart.
SDL_Rect RectIntersection(const SDL_Rect* a, const SDL_Rect* b);

WORDBLIT_END_C

#endif

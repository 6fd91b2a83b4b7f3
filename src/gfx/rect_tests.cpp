#include "gfx/rect_tests.h"

#include <algorithm>
#include <cstdint>

#include "gfx/display.h"

namespace {

// A rectangle's edges, widened to int: x and y sign-extended, w and h
// zero-extended, so right and bottom are exact.
struct Edges {
  int left, top, right, bottom;
};

Edges EdgesOf(const SDL_Rect* r) {
  const int x = r->x;
  const int y = r->y;
  const int w = r->w;
  const int h = r->h;
  return {x, y, x + w, y + h};
}

// The RectFieldsWithin condition with b.x and b.y moved back by the slack
// and b.w and b.h grown by it. The sums are made in 64 bits so that any int
// tolerance is exact.
bool FieldsWithinSlack(const SDL_Rect* a, const SDL_Rect* b,
                       std::int64_t slackX, std::int64_t slackY) {
  return a->x >= b->x - slackX && a->y >= b->y - slackY &&
         a->w <= b->w + slackX && a->h <= b->h + slackY;
}

}  // namespace

bool RectInsideRect(const SDL_Rect* a, const SDL_Rect* b) {
  const Edges inner = EdgesOf(a);
  const Edges outer = EdgesOf(b);
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool RectFieldsWithin(const SDL_Rect* a, const SDL_Rect* b) {
  return FieldsWithinSlack(a, b, 0, 0);
}

bool RectFieldsWithinTolerant(const SDL_Rect* a, const SDL_Rect* b,
                              int toleranceX, int toleranceY) {
  return RectFieldsWithin(a, b) || FieldsWithinSlack(a, b, toleranceX, 0) ||
         FieldsWithinSlack(a, b, 0, toleranceY);
}

bool RectsOverlap(const SDL_Rect* a, const SDL_Rect* b) {
  const Edges ea = EdgesOf(a);
  const Edges eb = EdgesOf(b);
  return ea.top <= eb.bottom && ea.left <= eb.right && eb.top <= ea.bottom &&
         eb.left <= ea.right;
}

SDL_Rect RectIntersection(const SDL_Rect* a, const SDL_Rect* b) {
  if (!RectsOverlap(a, b)) return MakeRect(-1, -1, 0, 0);
  const Edges ea = EdgesOf(a);
  const Edges eb = EdgesOf(b);
  const int left = std::max(ea.left, eb.left);
  const int top = std::max(ea.top, eb.top);
  const int right = std::min(ea.right, eb.right);
  const int bottom = std::min(ea.bottom, eb.bottom);
  return MakeRect(left, top, right - left, bottom - top);
}

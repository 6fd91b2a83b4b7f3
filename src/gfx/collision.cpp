#include "gfx/collision.h"

#include <algorithm>
#include <cstddef>

#include "gfx/display.h"
#include "gfx/internal/pixel_access.h"
#include "gfx/rect_tests.h"

namespace pixel_access = wordblit::detail::pixel_access;

namespace {

// One axis of the scan: where the first point inside both surfaces lies in
// each of them, and how many points follow it on that axis.
struct Span {
  int startA;
  int startB;
  int length;
};

// Clips the overlap's extent on one axis, given as its offsets into each
// surface and its length, to the positions 0 .. size - 1 of both surfaces.
Span ClipAxis(int offsetA, int sizeA, int offsetB, int sizeB, int length) {
  const int first = std::max({0, -offsetA, -offsetB});
  const int end = std::min({length, sizeA - offsetA, sizeB - offsetB});
  return {offsetA + first, offsetB + first, std::max(0, end - first)};
}

// The part of the overlap that lies inside both surfaces. The offsets are
// taken in int, so a far-off overlap cannot wrap round into a surface.
struct Window {
  SDL_Surface* surfaceA;
  SDL_Surface* surfaceB;
  Span columns;
  Span rows;
};

Window ClipToSurfaces(const SDL_Rect& overlap, const SDL_Rect* rectA,
                      SDL_Surface* surfaceA, const SDL_Rect* rectB,
                      SDL_Surface* surfaceB) {
  return {surfaceA, surfaceB,
          ClipAxis(overlap.x - rectA->x, surfaceA->w, overlap.x - rectB->x,
                   surfaceB->w, overlap.w),
          ClipAxis(overlap.y - rectA->y, surfaceA->h, overlap.y - rectB->y,
                   surfaceB->h, overlap.h)};
}

// Locks the first surface and then the second where SDL_MUSTLOCK says they
// must be, and unlocks them in the same order, asking SDL_MUSTLOCK again.
// When a lock fails, the surfaces locked before it are unlocked at once and
// Held() is false: nothing may be read then.
class LockedPair {
 public:
  LockedPair(SDL_Surface* first, SDL_Surface* second)
      : first_(first), second_(second) {
    firstHeld_ = Lock(first_);
    secondHeld_ = firstHeld_ && Lock(second_);
    if (firstHeld_ && !secondHeld_) {
      Unlock(first_);
      firstHeld_ = false;
    }
  }
  ~LockedPair() {
    if (firstHeld_) Unlock(first_);
    if (secondHeld_) Unlock(second_);
  }
  LockedPair(const LockedPair&) = delete;
  LockedPair& operator=(const LockedPair&) = delete;

  bool Held() const { return firstHeld_ && secondHeld_; }

 private:
  static bool Lock(SDL_Surface* surface) {
    return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
  }
  static void Unlock(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  SDL_Surface* first_;
  SDL_Surface* second_;
  bool firstHeld_ = false;
  bool secondHeld_ = false;
};

// The scan for one pair of depths: row by row from the top, left to right,
// reading surfaceA's pixel and then, unless it is empty, surfaceB's at each
// point, and stopping at the first point where neither is empty. Rows are
// walked by pitch. Reads pixels, so both surfaces must be locked where they
// need it.
template <int BytesA, int BytesB>
bool FindFirstHit(const Window& window, Uint32 empty) {
  using pixel_access::Address;
  using pixel_access::Load;
  const Uint8* firstA = Address<BytesA>(window.surfaceA, window.columns.startA,
                                        window.rows.startA);
  const Uint8* firstB = Address<BytesB>(window.surfaceB, window.columns.startB,
                                        window.rows.startB);
  const std::ptrdiff_t pitchA = window.surfaceA->pitch;
  const std::ptrdiff_t pitchB = window.surfaceB->pitch;
  for (int i = 0; i < window.rows.length; ++i) {
    const Uint8* a = firstA + i * pitchA;
    const Uint8* b = firstB + i * pitchB;
    for (int j = 0; j < window.columns.length; ++j) {
      // Reading surfaceB's pixel only when it can matter keeps the two tests
      // two branches; reading both first lets the compiler merge them into
      // flag arithmetic, a third slower on a scan that finds nothing.
      if (Load<BytesA>(a) != empty && Load<BytesB>(b) != empty) return true;
      a += BytesA;
      b += BytesB;
    }
  }
  return false;
}

// Chooses the scan for the two surfaces' depths once, outside the loops.
bool FindFirstHitAnyDepth(const Window& window, Uint32 empty) {
  return pixel_access::WithDepth(window.surfaceA->format, [&](auto depthA) {
    return pixel_access::WithDepth(window.surfaceB->format, [&](auto depthB) {
      return FindFirstHit<decltype(depthA)::value, decltype(depthB)::value>(
          window, empty);
    });
  });
}

}  // namespace

bool PixelCollision(const SDL_Rect* overlap, const SDL_Rect* rectA,
                    SDL_Surface* surfaceA, const SDL_Rect* rectB,
                    SDL_Surface* surfaceB) {
  SDL_Rect area;
  if (overlap != nullptr) {
    area = *overlap;
  } else {
    if (!RectsOverlap(rectA, rectB)) return false;
    area = RectIntersection(rectA, rectB);
  }
  const Window window = ClipToSurfaces(area, rectA, surfaceA, rectB, surfaceB);
  const LockedPair locks(surfaceA, surfaceB);
  if (!locks.Held()) return false;
  const Uint32 empty = MapColor(surfaceA->format, COLOR_TRANSPARENT);
  if (window.columns.length == 0 || window.rows.length == 0) return false;
  return FindFirstHitAnyDepth(window, empty);
}

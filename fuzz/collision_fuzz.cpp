// Feeds the rectangle tests, pixel access and PixelCollision whatever the
// input bytes say: rectangles of any values, an overlap of any value or
// none, two surfaces of any small size and of 8, 16, 24 or 32 bits with
// either channel order, colour keys with or without RLE (encoded by a first
// blit where SDL does that), and their pixels. Beyond the sanitizers' own
// checks it traps when a result differs from a model computed here in
// plain int arithmetic, or when a surface is left locked.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_input.h"
#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/pixels.h"
#include "gfx/rect_tests.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Edges of a rectangle, each field widened with its own signedness.
struct Edges {
  long left, top, right, bottom;
};
Edges EdgesOf(const SDL_Rect& r) {
  return {r.x, r.y, static_cast<long>(r.x) + r.w, static_cast<long>(r.y) + r.h};
}

void CheckRectTests(const SDL_Rect& a, const SDL_Rect& b, int tx, int ty) {
  const Edges ea = EdgesOf(a), eb = EdgesOf(b);
  const bool inside = ea.left >= eb.left && ea.top >= eb.top &&
                      ea.right <= eb.right && ea.bottom <= eb.bottom;
  Check(RectInsideRect(&a, &b) == inside);
  const bool fields = a.x >= b.x && a.y >= b.y && a.w <= b.w && a.h <= b.h;
  Check(RectFieldsWithin(&a, &b) == fields);
  const long ltx = tx, lty = ty;
  const bool tolerant =
      fields ||
      (a.x >= b.x - ltx && a.y >= b.y && a.w <= b.w + ltx && a.h <= b.h) ||
      (a.x >= b.x && a.y >= b.y - lty && a.w <= b.w && a.h <= b.h + lty);
  Check(RectFieldsWithinTolerant(&a, &b, tx, ty) == tolerant);

  const bool overlap = ea.top <= eb.bottom && ea.left <= eb.right &&
                       eb.top <= ea.bottom && eb.left <= ea.right;
  Check(RectsOverlap(&a, &b) == overlap);
  Check(RectsOverlap(&b, &a) == overlap);
  const SDL_Rect got = RectIntersection(&a, &b);
  SDL_Rect want = MakeRect(-1, -1, 0, 0);
  if (overlap) {
    const long x = std::max(ea.left, eb.left), y = std::max(ea.top, eb.top);
    want = MakeRect(x, y, std::min(ea.right, eb.right) - x,
                    std::min(ea.bottom, eb.bottom) - y);
  }
  Check(got.x == want.x && got.y == want.y && got.w == want.w &&
        got.h == want.h);
}

// Channel masks for a depth: SDL's defaults, or the other channel order.
void MasksFor(int bpp, bool alternate, Uint32 m[4]) {
  m[0] = m[1] = m[2] = m[3] = 0;
  if (!alternate) return;
  if (bpp == 16) {
    m[0] = 0x001F;
    m[1] = 0x07E0;
    m[2] = 0xF800;
  }
  if (bpp == 24) {
    m[0] = 0x0000FF;
    m[1] = 0x00FF00;
    m[2] = 0xFF0000;
  }
  if (bpp == 32) {
    m[0] = 0x000000FF;
    m[1] = 0x0000FF00;
    m[2] = 0x00FF0000;
    m[3] = 0xFF000000;
  }
}

Uint32 LowBits(Uint32 value, int bytes) {
  return bytes >= 4 ? value : value & ((Uint32{1} << (8 * bytes)) - 1);
}

void Lock(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
}
void Unlock(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// A surface from the input: size, depth, channel order, pixels (each one the
// empty colour or a value from the input) and maybe a colour key with RLE.
// PutPixel and GetPixel are checked against each other on the way.
SurfacePtr MakeSurface(ByteReader& in) {
  const int w = 1 + in.Byte() % 48;
  const int h = 1 + in.Byte() % 48;
  const std::uint8_t kind = in.Byte();
  const int bpp = 8 * (1 + kind % 4);
  Uint32 m[4];
  MasksFor(bpp, (kind & 4) != 0, m);
  SurfacePtr s(SDL_CreateRGBSurface(0, w, h, bpp, m[0], m[1], m[2], m[3]));
  if (!s) return s;
  const Uint32 empty = MapColor(s->format, COLOR_TRANSPARENT);
  const int bytes = s->format->BytesPerPixel;
  Lock(s.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t choice = in.Byte();
      const Uint32 pixel =
          choice & 1 ? empty : choice * 0x01010101u ^ (x << 8 | y);
      PutPixel(s.get(), x, y, pixel);
      Check(GetPixel(s.get(), x, y) == LowBits(pixel, bytes));
    }
  }
  Unlock(s.get());
  if ((kind & 8) != 0) {
    const Uint32 flags =
        SDL_SRCCOLORKEY | ((kind & 16) != 0 ? SDL_RLEACCEL : 0);
    SDL_SetColorKey(s.get(), flags, (kind & 32) != 0 ? empty : in.Word());
    // A first blit is where classic SDL encodes an RLE surface.
    SurfacePtr target(SDL_CreateRGBSurface(0, w, h, 32, 0, 0, 0, 0));
    if (target) SDL_BlitSurface(s.get(), nullptr, target.get(), nullptr);
  }
  return s;
}

// The collision answer from first principles: some point inside the scan
// area and inside both surfaces where neither pixel is empty.
bool ModelCollision(const SDL_Rect* overlap, const SDL_Rect& ra, SDL_Surface* a,
                    const SDL_Rect& rb, SDL_Surface* b) {
  SDL_Rect area;
  if (overlap != nullptr) {
    area = *overlap;
  } else {
    if (!RectsOverlap(&ra, &rb)) return false;
    area = RectIntersection(&ra, &rb);
  }
  const Edges e = EdgesOf(area);
  const Uint32 empty = MapColor(a->format, COLOR_TRANSPARENT);
  bool hit = false;
  Lock(a);
  Lock(b);
  for (int y = 0; y < a->h && !hit; ++y) {
    for (int x = 0; x < a->w && !hit; ++x) {
      const long px = static_cast<long>(ra.x) + x;
      const long py = static_cast<long>(ra.y) + y;
      if (px < e.left || px >= e.right || py < e.top || py >= e.bottom)
        continue;
      const long bx = px - rb.x, by = py - rb.y;
      if (bx < 0 || by < 0 || bx >= b->w || by >= b->h) continue;
      hit = GetPixel(a, x, y) != empty &&
            GetPixel(b, static_cast<int>(bx), static_cast<int>(by)) != empty;
    }
  }
  Unlock(b);
  Unlock(a);
  return hit;
}

// A copy has the source's size, format depth and pixels.
void CheckCopy(SDL_Surface* source) {
  SurfacePtr copy(CopySurface(source));
  if (!copy) return;
  Check(copy->w == source->w && copy->h == source->h);
  Check(copy->format->BitsPerPixel == source->format->BitsPerPixel);
  Lock(source);
  Lock(copy.get());
  for (int y = 0; y < source->h; ++y) {
    for (int x = 0; x < source->w; ++x) {
      Check(GetPixel(copy.get(), x, y) == GetPixel(source, x, y));
    }
  }
  Unlock(copy.get());
  Unlock(source);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
  std::atexit(SDL_Quit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  ByteReader in(data, size);
  const SDL_Rect ra = in.Rect();
  const SDL_Rect rb = in.Rect();
  const bool withOverlap = (in.Byte() & 1) != 0;
  const SDL_Rect overlap = in.Rect();
  const int tx = static_cast<int>(in.Word());
  const int ty = static_cast<int>(in.Word());
  CheckRectTests(ra, rb, tx, ty);
  CheckRectTests(ra, ra, tx, ty);

  SurfacePtr a = MakeSurface(in);
  SurfacePtr b = MakeSurface(in);
  if (!a || !b) return 0;
  const SDL_Rect* scan = withOverlap ? &overlap : nullptr;
  const bool want = ModelCollision(scan, ra, a.get(), rb, b.get());
  Check(PixelCollision(scan, &ra, a.get(), &rb, b.get()) == want);
  Check(a->locked == 0 && b->locked == 0);
  CheckCopy(a.get());
  return 0;
}

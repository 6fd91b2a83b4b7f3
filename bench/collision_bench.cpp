// PixelCollision against its floor (collision_floor.h) in the worst case: no
// hit, so the whole overlap is scanned. Two size x size surfaces of one
// depth share the same place; every pixel of the first is opaque and every
// pixel of the second is COLOR_TRANSPARENT, so both are read at each point.
//
// Names: BM_PixelCollision/<bits>/<size>, BM_CollisionFloor/<bits>/<size>
// and, at 8 bits, BM_GetPixelLoop/8/<size>.
#include <benchmark/benchmark.h>

#include "collision_floor.h"
#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"

namespace {

// A size x size software surface of `bits` bits (SDL's default masks; at 8
// bits a palette holding COLOR_TRANSPARENT and red) filled with `color`.
SurfacePtr FilledSurface(int bits, int size, SDL_Color color) {
  SurfacePtr surface(SDL_CreateRGBSurface(0, size, size, bits, 0, 0, 0, 0));
  if (!surface) return surface;
  if (bits == 8) {
    SDL_Color palette[2] = {COLOR_TRANSPARENT, COLOR_RED};
    SDL_SetColors(surface.get(), palette, 0, 2);
  }
  FillSurface(surface.get(), nullptr, color);
  return surface;
}

// The two surfaces of the worst case and the empty value in the first one's
// format; ok is false when SDL could not make them.
struct NoHit {
  SurfacePtr opaque;
  SurfacePtr empty;
  Uint32 emptyValue = 0;
  bool ok = false;
  NoHit(int bits, int size)
      : opaque(FilledSurface(bits, size, COLOR_RED)),
        empty(FilledSurface(bits, size, COLOR_TRANSPARENT)) {
    ok = opaque && empty;
    if (ok) emptyValue = MapColor(opaque->format, COLOR_TRANSPARENT);
  }
};

int Bits(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}
int Size(const benchmark::State& state) {
  return static_cast<int>(state.range(1));
}

void BM_PixelCollision(benchmark::State& state) {
  NoHit pair(Bits(state), Size(state));
  if (!pair.ok) return state.SkipWithError("SDL made no surface");
  const SDL_Rect rect = MakeRect(0, 0, Size(state), Size(state));
  for (auto _ : state) {
    const bool hit = PixelCollision(nullptr, &rect, pair.opaque.get(), &rect,
                                    pair.empty.get());
    if (hit) return state.SkipWithError("a hit where there is none");
  }
}

void BM_CollisionFloor(benchmark::State& state) {
  NoHit pair(Bits(state), Size(state));
  if (!pair.ok) return state.SkipWithError("SDL made no surface");
  for (auto _ : state) {
    const bool hit = CollisionFloor(pair.opaque.get(), pair.empty.get(),
                                    Size(state), pair.emptyValue);
    if (hit) return state.SkipWithError("a hit where there is none");
  }
}

void BM_GetPixelLoop(benchmark::State& state) {
  NoHit pair(Bits(state), Size(state));
  if (!pair.ok) return state.SkipWithError("SDL made no surface");
  for (auto _ : state) {
    const bool hit = GetPixelLoop(pair.opaque.get(), pair.empty.get(),
                                  Size(state), pair.emptyValue);
    if (hit) return state.SkipWithError("a hit where there is none");
  }
}

void AllDepths(benchmark::internal::Benchmark* b) {
  for (int bits : {8, 16, 24, 32}) {
    for (int size : {64, 256, 1024}) b->Args({bits, size});
  }
  b->Unit(benchmark::kMicrosecond);
}

void EightBits(benchmark::internal::Benchmark* b) {
  for (int size : {64, 256, 1024}) b->Args({8, size});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PixelCollision)->Apply(AllDepths);
BENCHMARK(BM_CollisionFloor)->Apply(AllDepths);
BENCHMARK(BM_GetPixelLoop)->Apply(EightBits);

}  // namespace

// PixelCollision against its floor (collision_floor.h) in the worst case: no
// hit, so the whole overlap is scanned. Two size x size surfaces of one
// depth share the same place; every pixel of the first is opaque and every
// pixel of the second is COLOR_TRANSPARENT, so both are read at each point.
//
// Each pair runs by turns (by_turns.h) on the same two surfaces; the counter
// ratio is each repetition's ratio of the two CPU times.
//
// Names: BM_CollisionVsFloor/<bits>/<size>, PixelCollision by turns with
// CollisionFloor at 16, 24 and 32 bits, and BM_CollisionVsGetPixel/8/<size>,
// by turns with GetPixelLoop at 8 bits.
#include <benchmark/benchmark.h>

#include "by_turns.h"
#include "collision_floor.h"
#include "gfx/collision.h"
#include "gfx/display.h"
#include "gfx/internal/surface_ptr.h"

using wordblit::detail::SurfacePtr;

namespace {

// The largest surfaces scanned, size x size.
constexpr int kTurnSize = 1024;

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

// Calls of a size x size scan that make a turn: as many as scan about
// 1024 x 1024 pixels.
int ScansPerTurn(int size) {
  const int per = kTurnSize / size;
  return per * per;
}

// PixelCollision(...) by turns with check(a, b, size, empty), a loop of
// collision_floor.h, on the same two surfaces.
template <typename Check>
void AgainstLoop(benchmark::State& state, Check check) {
  const NoHit pair(Bits(state), Size(state));
  if (!pair.ok) return state.SkipWithError("SDL made no surface");
  const int size = Size(state);
  const SDL_Rect rect = MakeRect(0, 0, size, size);
  const auto test = [&pair, &rect] {
    return !PixelCollision(nullptr, &rect, pair.opaque.get(), &rect,
                           pair.empty.get());
  };
  const auto loop = [&pair, size, check] {
    return !check(pair.opaque.get(), pair.empty.get(), size, pair.emptyValue);
  };
  const int calls = ScansPerTurn(size);
  ByTurns(state, MakeSide(test, calls), MakeSide(loop, calls),
          "a hit where there is none");
}

void BM_CollisionVsFloor(benchmark::State& state) {
  AgainstLoop(state, CollisionFloor);
}

void BM_CollisionVsGetPixel(benchmark::State& state) {
  AgainstLoop(state, GetPixelLoop);
}

void Sizes(benchmark::internal::Benchmark* b, int bits) {
  for (int size = 64; size <= kTurnSize; size *= 4) b->Args({bits, size});
  b->Unit(benchmark::kMicrosecond);
}

void DeeperDepths(benchmark::internal::Benchmark* b) {
  for (int bits : {16, 24, 32}) Sizes(b, bits);
}

void EightBits(benchmark::internal::Benchmark* b) { Sizes(b, 8); }

BENCHMARK(BM_CollisionVsFloor)->Apply(DeeperDepths);
BENCHMARK(BM_CollisionVsGetPixel)->Apply(EightBits);

}  // namespace

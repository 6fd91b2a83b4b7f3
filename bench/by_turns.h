// Two calls compared by turns: within each Google Benchmark repetition a
// turn of one, then a turn of the other (which goes first changes every
// iteration), each timed on the thread's CPU clock. The repetition's ratio
// of the two CPU times is one sample; scripts/bench takes the median over
// the repetitions.
//
// The reason is the machine the benchmarks run on: a shared machine's vCPUs
// change speed from one second to the next, by half at times, so two
// benchmarks run apart, however interleaved, each catch a different share of
// the slow spells, while two calls that take turns catch the same. A turn
// lasts a millisecond or more, so that the two clock readings of a turn (1.3
// microseconds each) stay out of sight, and the same on both sides.
#ifndef WORDBLIT_BENCH_BY_TURNS_H
#define WORDBLIT_BENCH_BY_TURNS_H

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "gfx/display.h"

// This thread's CPU time in microseconds.
double CpuMicros();

// How many calls of a text of `lines` lines make a turn: several for a short
// text, so that a turn lasts about as long as one call of 100 lines.
int CallsPerTurn(int lines);

// One side of a pair: `calls` calls of run() a turn, standing for `units` (a
// turn's lines or frames, or 1 for the turn itself) when the two sides are
// compared. run() returns false when its call failed.
template <typename Run>
struct Side {
  Run run;
  int calls;
  double units;
};

template <typename Run>
Side<Run> MakeSide(Run run, int calls, double units = 1) {
  return Side<Run>{run, calls, units};
}

// A side whose call is draw(dest, &location), a printer drawing in blit mode
// onto dest at (0, 0), or in create mode when dest is null, with the block
// it returns freed as its caller would; the call fails when create mode got
// no block.
template <typename Draw>
auto DrawSide(Draw draw, SDL_Surface* dest, int calls, double units = 1) {
  const auto run = [draw, dest] {
    SDL_Rect location = MakeRect(0, 0, 0, 0);
    SDL_Surface* block = draw(dest, &location);
    if (dest == nullptr && block == nullptr) return false;
    SDL_FreeSurface(block);
    return true;
  };
  return MakeSide(run, calls, units);
}

// Runs one turn of `side` and returns its CPU time; a negative time when a
// call failed.
template <typename Run>
double Turn(Side<Run>& side) {
  const double start = CpuMicros();
  for (int i = 0; i < side.calls; ++i) {
    if (!side.run()) return -1;
  }
  return CpuMicros() - start;
}

// Runs a turn of `ours` and a turn of `theirs` in each iteration, and
// reports ratio, ours' CPU time per unit over theirs', and each one's
// microseconds per call, ours_us and theirs_us. Stops the benchmark with
// `failure` as its error when a call fails.
template <typename Ours, typename Theirs>
void ByTurns(benchmark::State& state, Side<Ours> ours, Side<Theirs> theirs,
             const char* failure = "a call failed") {
  double oursTime = 0, theirsTime = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    const double first = oursFirst ? Turn(ours) : Turn(theirs);
    const double second = oursFirst ? Turn(theirs) : Turn(ours);
    if (first < 0 || second < 0) {
      state.SkipWithError(failure);
      return;
    }
    oursTime += oursFirst ? first : second;
    theirsTime += oursFirst ? second : first;
    oursFirst = !oursFirst;
  }
  const double turns = static_cast<double>(state.iterations());
  state.counters["ratio"] =
      (oursTime / ours.units) / (theirsTime / theirs.units);
  state.counters["ours_us"] = oursTime / (turns * ours.calls);
  state.counters["theirs_us"] = theirsTime / (turns * theirs.calls);
}

// How long a turn lasts, about, in microseconds of CPU time, where a side's
// calls a turn are set by timing them (CallsForTurn).
constexpr double kTurnMicros = 1000;

// How many calls of run() take about kTurnMicros, from a few calls timed
// after one untimed call (which fills whatever is made on first use); 0
// when a call fails.
template <typename Run>
int CallsForTurn(Run& run) {
  if (!run()) return 0;
  int calls = 0;
  double elapsed = 0;
  const double start = CpuMicros();
  do {
    if (!run()) return 0;
    ++calls;
    elapsed = CpuMicros() - start;
  } while (elapsed < kTurnMicros / 5 && calls < 100000);
  return std::max(1, static_cast<int>(std::ceil(kTurnMicros * calls /
                                                std::max(elapsed, 1.0))));
}

// ByTurns with each side's calls a turn set by CallsForTurn, compared per
// call. A side whose calls go round a cycle of `cycle` different ones (a
// scroll position, a frame) takes a multiple of `cycle` calls a turn, so
// that each turn holds every call of the cycle equally often. Returns ours'
// calls a turn (0 when a call failed).
template <typename Ours, typename Theirs>
int PerCallByTurns(benchmark::State& state, Side<Ours> ours,
                   Side<Theirs> theirs, const char* failure, int cycle = 1) {
  const auto whole = [cycle](int calls) {
    return calls <= 0 ? 0 : (calls + cycle - 1) / cycle * cycle;
  };
  ours.calls = whole(CallsForTurn(ours.run));
  theirs.calls = whole(CallsForTurn(theirs.run));
  if (ours.calls == 0 || theirs.calls == 0) {
    state.SkipWithError(failure);
    return 0;
  }
  ours.units = ours.calls;
  theirs.units = theirs.calls;
  ByTurns(state, ours, theirs, failure);
  return ours.calls;
}

#endif

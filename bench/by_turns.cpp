/*
 * Reads the thread's CPU clock and sizes turns: 10 lines make 10 calls.
 */
#include "by_turns.h"

#include <time.h>

#include <algorithm>

double CpuMicros() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

int CallsPerTurn(int lines) { return std::max(1, 100 / lines); }

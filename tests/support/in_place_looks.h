// The looks that text is drawn in place in, for the tests that set each
// against SDL's blit of the block it would otherwise make.
#ifndef WORDBLIT_TESTS_SUPPORT_IN_PLACE_LOOKS_H
#define WORDBLIT_TESTS_SUPPORT_IN_PLACE_LOOKS_H

#include "support/reference_block.h"

struct Look {
  const char* name;
  Mode mode;
  bool transparent;  // a colour key (a per-pixel-alpha block for blended)
};

inline const Look kLooks[] = {
    {"solid", Mode::kSolid, false},
    {"solid keyed", Mode::kSolid, true},
    {"shaded", Mode::kShaded, false},
    {"shaded keyed", Mode::kShaded, true},
    {"blended", Mode::kBlended, false},
    {"blended transparent", Mode::kTransparentBlended, true},
};

#endif

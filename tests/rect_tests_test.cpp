/*
 * Checks the rectangle predicates and the intersection against two tables of literal cases, one
 * for exact comparisons and one for comparisons with slack. Each row holds two rectangles and the
 * answers expected for them, and googletest runs the matching test body once per row. The stream
 * operators put a row's rectangles into the failure output through one shared formatter. The
 * fixtures hold no state, so rows are independent and can be added or reordered freely.
 */
#include "gfx/rect_tests.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "gfx/display.h"

namespace {

// Rows are filled by position, so the three adjacent bools must keep this order: swapping two of
// them still compiles but changes what a row expects.
struct PairCase {
  SDL_Rect a, b;
  bool inside;        // RectInsideRect(a, b)
  bool fieldsWithin;  // RectFieldsWithin(a, b)
  bool overlap;       // RectsOverlap, either order
  SDL_Rect common;    // RectIntersection, either order
};

// The fields are integers narrower than int, so std::to_string prints them as signed numbers, as
// in (-1, -1, 6, 6).
std::string Text(const SDL_Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.w) + ", " + std::to_string(r.h) + ")";
}

// googletest finds this operator through the namespace of PairCase and uses it to print the
// parameter; without it a failing row would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const PairCase& c) {
  return out << "a " << Text(c.a) << " b " << Text(c.b);
}

// SDL_Rect is a plain C struct without operator==, hence the comparison field by field.
bool SameRect(const SDL_Rect& p, const SDL_Rect& q) {
  return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
}

// Expected intersection when nothing is shared. Its position alone does not mark it, since a real
// common part can also start at (-1, -1); the zero size tells them apart. Rectangles that merely
// touch give a different result, such as (10, 0, 0, 5).
const SDL_Rect kNone = MakeRect(-1, -1, 0, 0);

class RectPairTest : public ::testing::TestWithParam<PairCase> {};

// Overlap and intersection must not depend on argument order, so both are called each way round.
// The two containment checks are directional and run only as a in b.
TEST_P(RectPairTest, ContainmentOverlapAndIntersection) {
  const PairCase c = GetParam();
  EXPECT_EQ(RectInsideRect(&c.a, &c.b), c.inside);
  EXPECT_EQ(RectFieldsWithin(&c.a, &c.b), c.fieldsWithin);
  EXPECT_EQ(RectsOverlap(&c.a, &c.b), c.overlap);
  EXPECT_EQ(RectsOverlap(&c.b, &c.a), c.overlap);
  const SDL_Rect ab = RectIntersection(&c.a, &c.b);
  const SDL_Rect ba = RectIntersection(&c.b, &c.a);
  EXPECT_TRUE(SameRect(ab, c.common))
      << Text(ab) << ", expected " << Text(c.common);
  EXPECT_TRUE(SameRect(ba, c.common))
      << Text(ba) << ", expected " << Text(c.common);
}

// A common part runs from the larger left edge to the smaller right edge: for x 5, w 10 against x
// 0, w 12 that is 5 to 12, so w is 7. Touching counts as overlap, so right edge 10 meets x 10 but
// not x 11.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RectPairTest,
    ::testing::Values(
        // Equal rectangles pass every test.
        PairCase{MakeRect(3, 4, 10, 10), MakeRect(3, 4, 10, 10), true, true,
                 true, MakeRect(3, 4, 10, 10)},
        // Fields within, but the right edge 15 lies past 12.
        PairCase{MakeRect(5, 5, 10, 10), MakeRect(0, 0, 12, 12), false, true,
                 true, MakeRect(5, 5, 7, 7)},
        // Sharing only an edge: overlapping, with a zero-width common part.
        PairCase{MakeRect(0, 0, 10, 10), MakeRect(10, 0, 5, 5), false, false,
                 true, MakeRect(10, 0, 0, 5)},
        PairCase{MakeRect(0, 0, 10, 10), MakeRect(2, 10, 5, 5), false, false,
                 true, MakeRect(2, 10, 5, 0)},
        // One pixel apart, across and down.
        PairCase{MakeRect(0, 0, 10, 10), MakeRect(11, 0, 5, 5), false, false,
                 false, kNone},
        PairCase{MakeRect(0, 0, 10, 10), MakeRect(0, 11, 5, 5), false, false,
                 false, kNone},
        // Nested, both ways round.
        PairCase{MakeRect(10, 10, 5, 5), MakeRect(0, 0, 100, 100), true, true,
                 true, MakeRect(10, 10, 5, 5)},
        PairCase{MakeRect(0, 0, 100, 100), MakeRect(10, 10, 5, 5), false, false,
                 true, MakeRect(10, 10, 5, 5)},
        // Zero size takes part like any other rectangle.
        PairCase{MakeRect(3, 3, 0, 0), MakeRect(0, 0, 5, 5), true, true, true,
                 MakeRect(3, 3, 0, 0)},
        // Edges past 16 bits: 32000 + 2000 must not wrap to a negative edge.
        PairCase{MakeRect(32000, 0, 2000, 10), MakeRect(0, 0, 32767, 10), false,
                 true, true, MakeRect(32000, 0, 767, 10)},
        PairCase{MakeRect(30000, 0, 10, 10), MakeRect(100, 0, 65000, 10), true,
                 true, true, MakeRect(30000, 0, 10, 10)},
        PairCase{MakeRect(-30000, 0, 65000, 1), MakeRect(-30000, 0, 65000, 1),
                 true, true, true, MakeRect(-30000, 0, 65000, 1)},
        // Negative coordinates, including a true common part at (-1, -1).
        PairCase{MakeRect(-1, -1, 10, 10), MakeRect(-5, -5, 10, 10), false,
                 true, true, MakeRect(-1, -1, 6, 6)},
        PairCase{MakeRect(-20, -20, 5, 5), MakeRect(-10, -10, 5, 5), false,
                 false, false, kNone}));

// As in PairCase, rows are filled by position, and swapping the two tolerances would compile
// unnoticed.
struct TolerantCase {
  SDL_Rect a, b;
  int toleranceX, toleranceY;
  bool want;
};

std::ostream& operator<<(std::ostream& out, const TolerantCase& c) {
  return out << "a " << Text(c.a) << " b " << Text(c.b) << " tolerance "
             << c.toleranceX << ", " << c.toleranceY;
}

class RectTolerantTest : public ::testing::TestWithParam<TolerantCase> {};

// Only the order a in b is checked, because the slack widens b's limits and not a's.
TEST_P(RectTolerantTest, GrantsSlackOnOneAxisAtATime) {
  const TolerantCase c = GetParam();
  EXPECT_EQ(RectFieldsWithinTolerant(&c.a, &c.b, c.toleranceX, c.toleranceY),
            c.want);
}

// With toleranceX 2 and b at x 0, w 10, a may start at -2 and be up to 12 wide, both at once; x -3
// or w 13 fails. Slack on one axis leaves the other exact. In the last rows plain int arithmetic
// would overflow, as 10 + INT_MAX or 100 - INT_MIN do.
INSTANTIATE_TEST_SUITE_P(
    Slack, RectTolerantTest,
    ::testing::Values(
        // No slack needed.
        TolerantCase{MakeRect(5, 5, 10, 10), MakeRect(0, 0, 12, 12), 0, 0,
                     true},
        // Horizontal slack: x and w each within toleranceX.
        TolerantCase{MakeRect(-2, 0, 10, 10), MakeRect(0, 0, 10, 10), 2, 0,
                     true},
        TolerantCase{MakeRect(-2, 0, 12, 10), MakeRect(0, 0, 10, 10), 2, 0,
                     true},
        TolerantCase{MakeRect(-3, 0, 10, 10), MakeRect(0, 0, 10, 10), 2, 0,
                     false},
        TolerantCase{MakeRect(-2, 0, 13, 10), MakeRect(0, 0, 10, 10), 2, 0,
                     false},
        // Vertical slack.
        TolerantCase{MakeRect(0, -2, 10, 12), MakeRect(0, 0, 10, 10), 0, 2,
                     true},
        TolerantCase{MakeRect(0, -2, 10, 10), MakeRect(0, 0, 10, 10), 2, 0,
                     false},
        // Needing both slacks at once is refused.
        TolerantCase{MakeRect(-2, -2, 10, 10), MakeRect(0, 0, 10, 10), 2, 2,
                     false},
        // A tolerance near the int limit neither wraps nor overflows.
        TolerantCase{MakeRect(0, 0, 10, 10), MakeRect(100, 0, 10, 10), INT_MAX,
                     0, true},
        TolerantCase{MakeRect(0, 0, 10, 10), MakeRect(100, 0, 10, 10), INT_MIN,
                     0, false}));

}  // namespace

/*
 * Checks integer formatting, ASCII case-insensitive comparison and logarithms to a chosen base
 * against tables of inputs and expected results. The comparison cases run as a parameterized
 * suite, whose printer spells out raw bytes so that a failure stays readable. The other tests loop
 * over local tables and stream the inputs into the failure message.
 */
#include "util/string_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

TEST(IntToStringTest, DecimalTextWithoutPaddingOrGrouping) {
  // The minimum has no positive counterpart in Sint32, so a conversion that negates first would
  // overflow on it.
  const struct {
    Sint32 n;
    const char* want;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-45, "-45"},
      {1000000, "1000000"},
      {std::numeric_limits<Sint32>::max(), "2147483647"},
      {std::numeric_limits<Sint32>::min(), "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToString(c.n), c.want) << c.n;
}

struct NoCaseCase {
  const char* a;
  const char* b;
  bool want;
};

// Prints the texts quoted, with bytes outside printable ASCII as \xNN.
void PrintText(const char* text, std::ostream* out) {
  *out << '"';
  for (const char* p = text; *p != '\0'; ++p) {
    // Where plain char is signed, \xE9 is -23 and would fail the range test below and print as
    // ffffffe9; unsigned it is 233, printed as e9.
    const unsigned char byte = static_cast<unsigned char>(*p);
    if (byte >= 32 && byte < 127) {
      *out << *p;
    } else {
      *out << "\\x" << std::hex << int{byte} << std::dec;
    }
  }
  *out << '"';
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoCaseCase.
void PrintTo(const NoCaseCase& c, std::ostream* out) {
  PrintText(c.a, out);
  *out << " vs ";
  PrintText(c.b, out);
}

class EqualNoCaseTest : public ::testing::TestWithParam<NoCaseCase> {};

// All three forms, both ways round, give the same answer.
TEST_P(EqualNoCaseTest, FoldsOnlyAsciiLetters) {
  const NoCaseCase c = GetParam();
  const std::string a = c.a, b = c.b;
  EXPECT_EQ(EqualNoCase(a, b), c.want);
  EXPECT_EQ(EqualNoCase(a, c.b), c.want);
  EXPECT_EQ(EqualNoCase(c.a, b), c.want);
  EXPECT_EQ(EqualNoCase(b, a), c.want);
  EXPECT_EQ(EqualNoCase(b, c.a), c.want);
  EXPECT_EQ(EqualNoCase(c.b, a), c.want);
}

// The characters @, [, ` and { sit just outside A-Z and a-z, so a range check off by one at either
// end fails here.
INSTANTIATE_TEST_SUITE_P(
    Strings, EqualNoCaseTest,
    ::testing::Values(NoCaseCase{"Hello", "hELLO", true},
                      NoCaseCase{"", "", true}, NoCaseCase{"az", "AZ", true},
                      NoCaseCase{"a1-b", "A1-B", true},
                      NoCaseCase{"Hello", "Hello!", false},  // lengths differ
                      NoCaseCase{"abc", "abd", false},
                      // Differ by 32 but are not letters.
                      NoCaseCase{"[", "{", false}, NoCaseCase{"@", "`", false},
                      NoCaseCase{"\xE9", "\xC9", false},  // Latin-1 e-acute
                      NoCaseCase{"\xFA\xE9", "\xFA\xE9", true}));

TEST(LogBaseTest, DividesTheLogarithms) {
  const struct {
    double base, value, want;
  } cases[] = {
      {2, 8, 3}, {10, 100, 2}, {3, 81, 4}, {8, 2, 1.0 / 3}, {10, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LogBase(c.base, c.value), c.want, 1e-12)
        << c.base << ", " << c.value;
  }
}

TEST(LogBaseTest, FollowsFloatingPointRulesAtTheEdges) {
  EXPECT_TRUE(std::isinf(LogBase(1, 5)));  // x / 0
  EXPECT_TRUE(std::isnan(LogBase(1, 1)));  // 0 / 0
  // log(0) is negative infinity; dividing by the positive log(10) keeps the sign, while the
  // negative log(0.5) below flips it.
  EXPECT_EQ(LogBase(10, 0), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(LogBase(0.5, 0), std::numeric_limits<double>::infinity());
}

}  // namespace

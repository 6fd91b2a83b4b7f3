// Edit fields driven by SDL 1.2 events pushed onto SDL's queue: Up and
// Down between wrapped lines and paragraphs, and the mouse's presses,
// drags and double-clicks. Expected offsets come from the header's rules
// and SDL_ttf's widths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/field_events.h"
#include "support/sdl_fixture.h"
#include "support/wrap_rule.h"
#include "text/wordblit_field.h"

namespace {

class FieldMovesTest : public SdlTest {
 protected:
  static FieldPtr MakeField(int width, int lines) {
    return FieldPtr(
        CreateWordblitField(Font(12), WB_BLENDED, width, lines, 256, nullptr));
  }
};

const SDL_Rect kAt = {20, 30, 0, 0};
const int kShift = KMOD_LSHIFT;

// The boundary of a line nearest x (the earlier on a tie), by TTF_SizeUTF8
// of its prefixes: its offset in the line.
std::size_t NearestIn(TTF_Font* font, const std::string& line, int x) {
  std::size_t best = 0, at = 0;
  int bestGap = x < 0 ? -x : x;
  for (const std::string& ch : Characters(line, true)) {
    at += ch.size();
    const int gap = std::abs(Width(font, line.substr(0, at), true) - x);
    if (gap < bestGap) best = at, bestGap = gap;
  }
  return best;
}

// Up and Down go to the boundary nearest the x the caret had when the
// first of them was pressed, across wrapped lines and paragraphs of
// different lengths; past the first and last line to the text's ends.
TEST_F(FieldMovesTest, UpAndDownKeepTheCaretsX) {
  TTF_Font* font = Font(12);
  const int width = 90;
  const std::string text =
      "A rather long first line that wraps\nshort\n\nanother long line at "
      "the end";
  const std::vector<RuleLine> lines = RuleLines(font, text, true, width - 1);
  const FieldPtr field = MakeField(width, 4);
  ASSERT_TRUE(field);
  ASSERT_EQ(SetWordblitFieldText(field.get(), text.data(), text.size()), 0);
  for (std::size_t start = 0; start < lines.size(); ++start) {
    for (const std::size_t along : {std::size_t{1}, std::size_t{6}}) {
      if (along > lines[start].text.size()) continue;
      SCOPED_TRACE(::testing::Message()
                   << "line " << start << ", offset " << along);
      const size_t from = lines[start].first + along;
      const int x = Width(font, lines[start].text.substr(0, along), true);
      SetWordblitFieldSelection(field.get(), from, from);
      for (std::size_t l = start + 1; l <= lines.size(); ++l) {
        Drive(field.get(), {KeyEvent(SDLK_DOWN)}, kAt);
        const size_t want =
            l == lines.size()
                ? text.size()
                : lines[l].first + NearestIn(font, lines[l].text, x);
        EXPECT_EQ(SelectionOf(field.get()).caret, want) << "down to " << l;
      }
      SetWordblitFieldSelection(field.get(), from, from);
      for (std::size_t l = start; l-- > 0;) {
        Drive(field.get(), {KeyEvent(SDLK_UP, kShift)}, kAt);
        const size_t want = lines[l].first + NearestIn(font, lines[l].text, x);
        EXPECT_EQ(SelectionOf(field.get()).caret, want) << "up to " << l;
        EXPECT_EQ(SelectionOf(field.get()).anchor, from);
      }
      Drive(field.get(), {KeyEvent(SDLK_UP)}, kAt);
      EXPECT_EQ(SelectionOf(field.get()).caret, 0u);
    }
  }
}

// A press puts the caret at the nearest boundary, a drag selects from it,
// Shift with a press extends, a second press close by selects the word,
// and a press outside the field is not the field's.
TEST_F(FieldMovesTest, ClicksAndDrags) {
  TTF_Font* font = Font(12);
  const std::string text = "Click here, then select";
  const FieldPtr field = MakeField(300, 1);
  ASSERT_TRUE(field);
  ASSERT_EQ(SetWordblitFieldText(field.get(), text.data(), text.size()), 0);
  const auto xOf = [&](std::size_t offset) {
    return kAt.x + Width(font, text.substr(0, offset), true);
  };
  const int y = kAt.y + 5;
  EXPECT_EQ(Drive(field.get(), {PressEvent(xOf(6), y)}, kAt),
            std::vector<int>{1});
  EXPECT_EQ(SelectionOf(field.get()).caret, 6u);
  EXPECT_EQ(
      Drive(field.get(), {DragEvent(xOf(12) + 1, y), ReleaseEvent(0, 0)}, kAt),
      (std::vector<int>{1, 1}));
  EXPECT_EQ(SelectionOf(field.get()).caret, 12u);
  EXPECT_EQ(SelectionOf(field.get()).anchor, 6u);
  // A motion without the button is no drag.
  SDL_Event free = DragEvent(xOf(3), y);
  free.motion.state = 0;
  EXPECT_EQ(Drive(field.get(), {free}, kAt), std::vector<int>{0});

  SDL_SetModState(KMOD_LSHIFT);
  Drive(field.get(), {PressEvent(xOf(17), y), ReleaseEvent(0, 0)}, kAt);
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(SelectionOf(field.get()).caret, 17u);
  EXPECT_EQ(SelectionOf(field.get()).anchor, 6u);

  // A double-click inside "select" (17 to 23), then one on the comma.
  const int inSelect = xOf(19) + 2;
  Drive(field.get(),
        {PressEvent(inSelect, y), ReleaseEvent(0, 0),
         PressEvent(inSelect + 3, y + 2), ReleaseEvent(0, 0)},
        kAt);
  EXPECT_EQ(SelectionOf(field.get()).caret, 23u);
  EXPECT_EQ(SelectionOf(field.get()).anchor, 17u);
  const int onComma = (xOf(10) + xOf(11)) / 2;
  Drive(field.get(), {PressEvent(onComma, y), PressEvent(onComma, y)}, kAt);
  EXPECT_EQ(SelectionOf(field.get()).caret, 11u);
  EXPECT_EQ(SelectionOf(field.get()).anchor, 10u);

  const int height = TTF_FontLineSkip(font);
  for (const SDL_Event& outside :
       {PressEvent(kAt.x - 1, y), PressEvent(kAt.x + 300, y),
        PressEvent(xOf(3), kAt.y + height), PressEvent(xOf(3), kAt.y - 1)}) {
    EXPECT_EQ(Drive(field.get(), {outside}, kAt), std::vector<int>{0});
  }
  EXPECT_EQ(SelectionOf(field.get()).caret, 11u);
}

}  // namespace

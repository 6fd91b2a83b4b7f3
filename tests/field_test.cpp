// Edit fields driven by SDL 1.2 keys pushed onto SDL's queue: typing and
// erasing whole characters, and the keys that move, select and edit.
// Expected texts and offsets come from the header's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/field_events.h"
#include "support/sdl_fixture.h"
#include "support/wrap_rule.h"
#include "text/wordblit_field.h"

namespace {

// Feeds key events to edit fields and checks the text, the caret and anchor, and the result given
// for each event. One test types words character by character and erases them again, checking
// after each key; the other runs a table of cases, each with a starting state, a run of keys and
// the state expected at the end. Both build a new field per word or case through the fixture and
// send events through the same driving helper. Offsets are in bytes of UTF-8, not in characters.
const SDL_Rect kAt = {20, 30, 0, 0};

class FieldTest : public SdlTest {
 protected:
  // The returned pointer owns the field. The default limit of 256 bytes is far above the longest
  // text used here, so no case runs into it.
  static FieldPtr MakeField(int width, int lines, size_t maxBytes = 256) {
    return FieldPtr(CreateWordblitField(Font(12), WB_BLENDED, width, lines,
                                        maxBytes, nullptr));
  }
};

// Typing each word a character at a time, then erasing it with Backspace,
// gives every prefix of its characters in turn, never part of one.
TEST_F(FieldTest, TypingAndBackspacingGoByWholeCharacters) {
  // The second word is split into two literals because a hex escape takes in every hex digit that
  // follows: "\xAC5" would be read as one escape. The words mix characters of one, two and three
  // bytes.
  const std::string words[] = {"\xC3\x84rger",
                               "na\xC3\xAFve \xE2\x82\xAC"
                               "5",
                               "\xE6\x97\xA5\xE6\x9C\xAC", "Zo\xC3\xAB!"};
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    const FieldPtr field = MakeField(200, 1);
    ASSERT_TRUE(field) << SDL_GetError();
    const std::vector<std::string> chars = Characters(word, true);
    std::string typed;
    for (const std::string& ch : chars) {
      // The single 1 expected also means that one character arrives as one key event, however many
      // bytes it adds to the text.
      ASSERT_EQ(Drive(field.get(), TypedEvents(ch), kAt), std::vector<int>{1});
      typed += ch;
      EXPECT_EQ(FieldText(field.get()), typed);
      EXPECT_EQ(SelectionOf(field.get()).caret, typed.size());
    }
    // The unsigned index is tested before it is lowered, so the loop ends after 0 instead of
    // wrapping round. For the second word the length goes 11, 10, 7, 6, 5, 4, 2, 1, 0: the euro
    // sign takes three bytes with it and the accented letter two.
    for (std::size_t k = chars.size(); k-- > 0;) {
      ASSERT_EQ(Drive(field.get(), {KeyEvent(SDLK_BACKSPACE, 0, 8)}, kAt),
                std::vector<int>{1});
      typed.resize(typed.size() - chars[k].size());
      EXPECT_EQ(FieldText(field.get()), typed);
      EXPECT_TRUE(ValidUtf8(FieldText(field.get())));
      EXPECT_EQ(SelectionOf(field.get()).caret, typed.size());
    }
  }
}

// A field's text, caret and anchor before a run of keys, and after.
struct KeyCase {
  const char* name;
  std::string text;
  // Byte offsets into `text`, in either order; equal values mean that nothing is selected.
  size_t caret, anchor;
  int lines;
  std::vector<SDL_Event> keys;
  std::string wantText;
  size_t wantCaret, wantAnchor;
  // One entry per key, in order: 1 for a key the field used, even if nothing changed, 0 for one it
  // did not, and WB_FIELD_ENTER for Enter in a single-line field.
  std::vector<int> results;
};

const int kCtrl = KMOD_LCTRL, kShift = KMOD_LSHIFT;
// The comma at 5 counts as a word of its own and spaces do not, so Ctrl+Left from the end, 18,
// stops at 13, 7, 5 and 0. Keep this above the table: both are set up at program start in the
// order they are written, and the table copies this string.
const std::string kHello = "Hello, brave world";  // words at 0 5 7 13

// The same key pressed `times` times; the case then needs as many results.
std::vector<SDL_Event> Keys(SDLKey sym, int mod, int times) {
  return std::vector<SDL_Event>(static_cast<std::size_t>(times),
                                KeyEvent(sym, mod));
}

// A key that finds nothing left to do still counts as used: the fifth Ctrl+Left stays at 0 and
// returns 1. Ctrl+Right in "ab \n  cd" passes the spaces and the newline in one step, from 0 to 6.
// Ctrl with a letter types nothing, but Ctrl together with Alt does. Keys without a symbol go by
// their character: from "ab" with the caret at 1, 127 deletes the b, 13 adds a newline and 8
// removes it, leaving "a". The last needs a field of several lines, as Enter adds nothing in a
// single one.
const KeyCase kKeyCases[] = {
    {"CtrlLeftByWordStarts",
     kHello,
     18,
     18,
     1,
     Keys(SDLK_LEFT, kCtrl, 3),
     kHello,
     5,
     5,
     {1, 1, 1}},
    {"CtrlLeftToTheStart",
     kHello,
     18,
     18,
     1,
     Keys(SDLK_LEFT, kCtrl, 5),
     kHello,
     0,
     0,
     {1, 1, 1, 1, 1}},
    {"CtrlRightByWordStarts",
     kHello,
     0,
     0,
     1,
     Keys(SDLK_RIGHT, kCtrl, 2),
     kHello,
     7,
     7,
     {1, 1}},
    {"CtrlRightToTheEnd",
     kHello,
     8,
     8,
     1,
     Keys(SDLK_RIGHT, kCtrl, 3),
     kHello,
     18,
     18,
     {1, 1, 1}},
    {"ShiftLeftSelects",
     kHello,
     18,
     18,
     1,
     Keys(SDLK_LEFT, kShift, 3),
     kHello,
     15,
     18,
     {1, 1, 1}},
    {"ShiftCtrlLeftThenBackspace",
     kHello,
     18,
     18,
     1,
     {KeyEvent(SDLK_LEFT, kShift | kCtrl), KeyEvent(SDLK_BACKSPACE, 0, 8)},
     "Hello, brave ",
     13,
     13,
     {1, 1}},
    {"RightEndsASelectionAtItsEnd",
     kHello,
     2,
     9,
     1,
     {KeyEvent(SDLK_RIGHT)},
     kHello,
     9,
     9,
     {1}},
    {"LeftEndsASelectionAtItsStart",
     kHello,
     9,
     2,
     1,
     {KeyEvent(SDLK_LEFT)},
     kHello,
     2,
     2,
     {1}},
    {"HomeAndEnd", kHello, 9, 9, 1, {KeyEvent(SDLK_HOME)}, kHello, 0, 0, {1}},
    {"ShiftEndSelectsToTheEnd",
     kHello,
     9,
     9,
     1,
     {KeyEvent(SDLK_END, kShift)},
     kHello,
     18,
     9,
     {1}},
    {"CtrlASelectsAllAndTypingReplacesIt",
     kHello,
     3,
     3,
     1,
     {KeyEvent(SDLK_a, kCtrl, 1), KeyEvent(SDLK_x, 0, 'x')},
     "x",
     1,
     1,
     {1, 1}},
    {"CtrlBackspaceToTheWordStart",
     kHello,
     16,
     16,
     1,
     {KeyEvent(SDLK_BACKSPACE, kCtrl, 8)},
     "Hello, brave ld",
     13,
     13,
     {1}},
    {"CtrlDeleteToTheNextWordStart",
     kHello,
     0,
     0,
     1,
     {KeyEvent(SDLK_DELETE, kCtrl, 127)},
     ", brave world",
     0,
     0,
     {1}},
    {"DeleteAWholeCharacter",
     "\xC3\xA9\xE2\x82\xAC!",
     0,
     0,
     1,
     Keys(SDLK_DELETE, 0, 2),
     "!",
     0,
     0,
     {1, 1}},
    {"BackspaceAtTheStart",
     "ab",
     0,
     0,
     1,
     {KeyEvent(SDLK_BACKSPACE, 0, 8)},
     "ab",
     0,
     0,
     {1}},
    {"BackspaceRemovesTheSelection",
     kHello,
     7,
     13,
     1,
     {KeyEvent(SDLK_BACKSPACE, 0, 8)},
     "Hello, world",
     7,
     7,
     {1}},
    {"RightOverAFourByteCharacter",
     "a\xF0\x9F\x98\x80"
     "b",
     1,
     1,
     1,
     {KeyEvent(SDLK_RIGHT)},
     "a\xF0\x9F\x98\x80"
     "b",
     5,
     5,
     {1}},
    {"EnterInASingleLine",
     "go",
     2,
     2,
     1,
     {KeyEvent(SDLK_RETURN, 0, 13)},
     "go",
     2,
     2,
     {WB_FIELD_ENTER}},
    {"EnterInSeveralLines",
     "go",
     1,
     1,
     3,
     {KeyEvent(SDLK_KP_ENTER, 0, 13)},
     "g\no",
     2,
     2,
     {1}},
    {"LeftOverANewline",
     "a\nb",
     2,
     2,
     3,
     {KeyEvent(SDLK_LEFT)},
     "a\nb",
     1,
     1,
     {1}},
    {"CtrlRightOverANewline",
     "ab \n  cd",
     0,
     0,
     3,
     {KeyEvent(SDLK_RIGHT, kCtrl)},
     "ab \n  cd",
     6,
     6,
     {1}},
    {"KeysNotUsed",
     "ab",
     1,
     1,
     1,
     {KeyEvent(SDLK_TAB, 0, 9), KeyEvent(SDLK_ESCAPE, 0, 27), KeyEvent(SDLK_UP),
      KeyEvent(SDLK_DOWN), KeyEvent(SDLK_b, kCtrl, 2),
      KeyEvent(SDLK_LSHIFT, kShift)},
     "ab",
     1,
     1,
     {0, 0, 0, 0, 0, 0}},
    {"KeysKnownByTheirCharacterOnly",
     "ab",
     1,
     1,
     3,
     {KeyEvent(SDLK_UNKNOWN, 0, 127), KeyEvent(SDLK_UNKNOWN, 0, 13),
      KeyEvent(SDLK_UNKNOWN, 0, 8)},
     "a",
     1,
     1,
     {1, 1, 1}},
    {"AltGrTypes",
     "",
     0,
     0,
     1,
     {KeyEvent(SDLK_e, KMOD_RCTRL | KMOD_LALT, 0x20AC)},
     "\xE2\x82\xAC",
     3,
     3,
     {1}},
};

TEST_F(FieldTest, KeysMoveSelectAndEditByTheRules) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    const FieldPtr field = MakeField(400, c.lines);
    ASSERT_TRUE(field) << SDL_GetError();
    ASSERT_EQ(SetWordblitFieldText(field.get(), c.text.data(), c.text.size()),
              0);
    // Set after the text, since the offsets refer to it.
    ASSERT_EQ(SetWordblitFieldSelection(field.get(), c.caret, c.anchor), 0);
    // The whole run is sent before anything is compared, so the results show which key went wrong,
    // while the text and offsets below are checked only for the end of the run. A result too many
    // or too few fails as well.
    EXPECT_EQ(Drive(field.get(), c.keys, kAt), c.results);
    EXPECT_EQ(FieldText(field.get()), c.wantText);
    EXPECT_EQ(SelectionOf(field.get()).caret, c.wantCaret);
    EXPECT_EQ(SelectionOf(field.get()).anchor, c.wantAnchor);
  }
}

}  // namespace

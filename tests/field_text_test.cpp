// What an edit field stores of the text it is given (invalid UTF-8 and
// controls as U+FFFD, line ends as "\n" or spaces), the longest text it
// takes, its refusals, and its scrolling, which keeps the caret inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/field_events.h"
#include "support/sdl_fixture.h"
#include "text/wordblit_field.h"

namespace {

const SDL_Rect kAt = {0, 0, 0, 0};
const std::string kFffd = "\xEF\xBF\xBD";

class FieldTextTest : public SdlTest {
 protected:
  static FieldPtr MakeField(int width, int lines, size_t maxBytes) {
    return FieldPtr(CreateWordblitField(Font(12), WB_SHADED, width, lines,
                                        maxBytes, nullptr));
  }
};

TEST_F(FieldTextTest, InsertedTextIsStoredValid) {
  const struct {
    std::string given;
    int lines;
    std::string stored;
  } cases[] = {
      {"plain", 1, "plain"},
      {"a\xFF"
       "b",
       1, "a" + kFffd + "b"},
      {"\xC3(\xE2\x82\xED\xA0\x80", 3,
       kFffd + "(" + kFffd + kFffd + kFffd + kFffd},
      {"\xF0\x9F\x98\x80 kept", 1, "\xF0\x9F\x98\x80 kept"},
      {"one\r\ntwo\rthree\nfour", 3, "one\ntwo\nthree\nfour"},
      {"one\r\ntwo\rthree\nfour", 1, "one two three four"},
      {std::string("nul\0bell\a", 9) + "del\x7F"
                                       "c1\xC2\x85",
       1, "nul" + kFffd + "bell" + kFffd + "del" + kFffd + "c1" + kFffd},
      {"tab\tkept", 1, "tab\tkept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const FieldPtr field = MakeField(200, c.lines, 100);
    ASSERT_TRUE(field) << SDL_GetError();
    ASSERT_EQ(
        InsertWordblitFieldText(field.get(), c.given.data(), c.given.size()),
        0);
    EXPECT_EQ(FieldText(field.get()), c.stored);
    EXPECT_EQ(SelectionOf(field.get()).caret, c.stored.size());
    EXPECT_TRUE(ValidUtf8(FieldText(field.get())));
  }
}

// Text past maxBytes is refused whole, with the reason and the field as it
// was, however it comes; text that ends exactly at it is taken.
TEST_F(FieldTextTest, TheLongestTextAndItsRefusals) {
  const FieldPtr field = MakeField(200, 1, 6);
  ASSERT_TRUE(field);
  EXPECT_EQ(Drive(field.get(), TypedEvents("abcd"), kAt),
            (std::vector<int>{1, 1, 1, 1}));
  SDL_ClearError();
  // A 3-byte character would make 7 bytes.
  EXPECT_EQ(Drive(field.get(), TypedEvents("\xE2\x82\xAC"), kAt),
            std::vector<int>{-1});
  EXPECT_STRNE(SDL_GetError(), "");
  EXPECT_EQ(FieldText(field.get()), "abcd");
  EXPECT_EQ(Drive(field.get(), TypedEvents("\xC3\xA9"), kAt),
            std::vector<int>{1});
  EXPECT_EQ(FieldText(field.get()), "abcd\xC3\xA9");
  EXPECT_EQ(InsertWordblitFieldText(field.get(), "x", 1), -1);
  EXPECT_EQ(SetWordblitFieldText(field.get(), "1234567", 7), -1);
  EXPECT_EQ(FieldText(field.get()), "abcd\xC3\xA9");
  // Replacing a selection counts what it removes.
  ASSERT_EQ(SetWordblitFieldSelection(field.get(), 1, 4), 0);
  EXPECT_EQ(InsertWordblitFieldText(field.get(), "XYZ", 3), 0);
  EXPECT_EQ(FieldText(field.get()), "aXYZ\xC3\xA9");
  // An invalid byte stored as 3 bytes counts as 3.
  const FieldPtr small = MakeField(200, 1, 2);
  EXPECT_EQ(InsertWordblitFieldText(small.get(), "\xFF", 1), -1);
  EXPECT_EQ(FieldText(small.get()), "");

  const SDL_Event key = KeyEvent(SDLK_a, 0, 'a');
  const struct {
    const char* name;
    int result;
  } refusals[] = {
      {"no font", CreateWordblitField(nullptr, 0, 10, 1, 5, nullptr) ? 0 : -1},
      {"alignment",
       CreateWordblitField(Font(12), WB_ALIGN_CENTER, 10, 1, 5, nullptr) ? 0
                                                                         : -1},
      {"no width", CreateWordblitField(Font(12), 0, 0, 1, 5, nullptr) ? 0 : -1},
      {"no lines",
       CreateWordblitField(Font(12), 0, 10, 0, 5, nullptr) ? 0 : -1},
      {"set, no field", SetWordblitFieldText(nullptr, "a", 1)},
      {"set, no text", SetWordblitFieldText(field.get(), nullptr, 1)},
      {"insert, no field", InsertWordblitFieldText(nullptr, "a", 1)},
      {"selection past the text",
       SetWordblitFieldSelection(field.get(), 0, 99)},
      {"no event", HandleWordblitFieldEvent(field.get(), nullptr, &kAt)},
      {"no location", HandleWordblitFieldEvent(field.get(), &key, nullptr)},
      {"change, no field", GetWordblitFieldChange(nullptr, nullptr)},
      {"caret, nowhere", GetWordblitFieldCaretRect(field.get(), nullptr)},
  };
  for (const auto& r : refusals) EXPECT_EQ(r.result, -1) << r.name;
  EXPECT_EQ(GetWordblitFieldText(nullptr, nullptr), nullptr);
  FreeWordblitField(nullptr);
}

// Calls that succeed leave SDL's error text as the caller had it, on every
// kind of surface the field is drawn onto.
TEST_F(FieldTextTest, CallsThatSucceedKeepSdlsError) {
  const FieldPtr field = MakeField(80, 2, 200);
  ASSERT_TRUE(field);
  const SDL_Rect at = {3, 4, 0, 0};
  const SDL_Color white = {255, 255, 255, 0}, blue = {0, 0, 200, 0};
  for (const int bpp : {8, 16, 24, 32}) {
    SCOPED_TRACE(::testing::Message() << bpp << " bits");
    const SurfacePtr dest = NewSurface(100, 50, bpp);
    SDL_SetError("the caller's");
    const std::string text = "two words\nand more";
    SDL_Rect rect;
    EXPECT_EQ(SetWordblitFieldText(field.get(), text.data(), text.size()), 0);
    EXPECT_EQ(InsertWordblitFieldText(field.get(), " x", 2), 0);
    EXPECT_EQ(SetWordblitFieldSelection(field.get(), 2, 12), 0);
    EXPECT_EQ(Drive(field.get(), {KeyEvent(SDLK_LEFT, KMOD_LSHIFT)}, at),
              std::vector<int>{1});
    EXPECT_EQ(GetWordblitFieldChange(field.get(), &rect), 1);
    EXPECT_EQ(DrawWordblitField(dest.get(), field.get(), &at, white, blue, blue,
                                white, 1),
              0);
    EXPECT_EQ(GetWordblitFieldCaretRect(field.get(), &rect), 0);
    EXPECT_STREQ(SDL_GetError(), "the caller's");
  }
}

// After every key the caret lies inside the field, a single-line field
// sideways and a multi-line one up and down; Home brings a single line
// back to its start.
TEST_F(FieldTextTest, ScrollingKeepsTheCaretInside) {
  const std::string typed =
      "A sentence much longer than the field is wide, typed into it";
  for (const int lines : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << lines << " lines");
    const FieldPtr field = MakeField(70, lines, 1000);
    ASSERT_TRUE(field);
    int w = 0, h = 0;
    SDL_Rect caret;
    std::vector<SDL_Event> keys = TypedEvents(typed);
    for (int k = 0; k < 4; ++k) keys.push_back(KeyEvent(SDLK_RETURN, 0, 13));
    for (int k = 0; k < 40; ++k)
      keys.push_back(KeyEvent(SDLK_LEFT, KMOD_LCTRL));
    keys.push_back(KeyEvent(SDLK_END, KMOD_LCTRL));
    keys.push_back(KeyEvent(SDLK_HOME));
    for (const SDL_Event& key : keys) {
      Drive(field.get(), {key}, kAt);
      ASSERT_EQ(GetWordblitFieldCaretRect(field.get(), &caret), 0);
      // The field's height is its lines' line skips.
      h = lines * TTF_FontLineSkip(Font(12));
      w = 70;
      EXPECT_GE(caret.x, 0);
      EXPECT_LT(caret.x, w);
      EXPECT_GE(caret.y, 0);
      EXPECT_LE(caret.y + caret.h, h) << "caret at " << caret.y;
      EXPECT_EQ(caret.w, 1);
    }
    if (lines == 1) {
      EXPECT_EQ(caret.x, 0);
    }
  }
}

}  // namespace

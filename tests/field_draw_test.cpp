// An edit field drawn: the layout of its text drawn as DrawWordblitLayout
// draws it, the selection's rectangles filled and the text drawn over them
// again, and the caret's bar, composed here with bare SDL calls; and the
// rectangle a draw changes, which holds every pixel that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/field_events.h"
#include "support/sdl_fixture.h"
#include "support/text_owners.h"
#include "text/wordblit_field.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

// Checks a drawn edit field against pixels worked out on the spot. One test draws a field onto a
// prepared backdrop, rebuilds the same picture from a text layout, plain fills and clip
// rectangles, taking the text, selection and scroll from the field itself, and compares the two
// surfaces. The other draws a field, drives events through it, asks for the change rectangle,
// draws again over a copy of the first picture and looks for a differing pixel outside that
// rectangle. The order matters there, since a draw resets the change.
class FieldDrawTest : public SdlTest {};

// Four different colours, none equal to the backdrop, so that a fill with the wrong colour or in
// the wrong place shows up as a differing pixel.
const SDL_Color kFg = {250, 250, 210, 0}, kBg = {20, 30, 90, 0},
                kSelection = {90, 120, 200, 0}, kCaret = {255, 200, 0, 0};
const Uint32 kBehind = 0x336633;  // what the field is drawn over
// Not at the origin, so a forgotten offset shows. A field 90 wide covers columns 7 to 96, inside
// the clip's 2 to 105, while a field of several lines may reach below the clip's last row, 45.
const SDL_Rect kAt = {7, 5, 0, 0};
constexpr int kW = 110, kH = 48;  // the surface drawn onto

SurfacePtr Backdrop() {
  SurfacePtr surface = NewSurface(kW, kH, 32);
  SDL_FillRect(surface.get(), nullptr, kBehind);
  // A clip rectangle the draw must keep, and draw within.
  SDL_Rect clip = {2, 3, kW - 6, kH - 5};
  SDL_SetClipRect(surface.get(), &clip);
  return surface;
}

// The part of `a` inside `b`; false when none is.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* meet) {
  // Edges are worked out as ints, as a corner plus a size need not fit SDL_Rect's 16 bits.
  const int left = std::max<int>(a.x, b.x), top = std::max<int>(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that merely touch share no pixel and count as apart; `*meet` is then left as it
  // was, so a caller must look at the result first.
  if (right <= left || bottom <= top) return false;
  *meet = {static_cast<Sint16>(left), static_cast<Sint16>(top),
           static_cast<Uint16>(right - left),
           static_cast<Uint16>(bottom - top)};
  return true;
}

// SDL_FillRect takes a pixel in the surface's own format, not an SDL_Color.
Uint32 Mapped(SDL_Surface* s, SDL_Color c) {
  return SDL_MapRGB(s->format, c.r, c.g, c.b);
}

// The field as composed from its text's own layout, scrolled by the
// distance between the layout's caret and the field's.
SurfacePtr Composed(TTF_Font* font, const WordblitField* field, int flags,
                    int width, int lines, const WordblitStyle* style) {
  SurfacePtr want = Backdrop();
  SDL_Surface* s = want.get();
  size_t length = 0, caret = 0, anchor = 0;
  const char* text = GetWordblitFieldText(field, &length);
  // Read back from the field rather than passed in from the test case, so the picture follows the
  // offsets the field really holds: in the SingleLine case, byte 9 falls between the two bytes of
  // the last character.
  GetWordblitFieldSelection(field, &caret, &anchor);
  // Laid out only to learn how much a block adds around its line under this style. With outline 1
  // and shadow 1 the height grows by 1 + 1 + 1 = 3 rows, which the field's box below needs once,
  // not once per line.
  const LayoutPtr probe(
      CreateWordblitLayoutStyledN(font, "x", 1, flags | WB_UTF8, 0, 0, style));
  WordblitLine line;
  int blockW = 0, blockH = 0;
  GetWordblitLine(probe.get(), 0, &line);
  GetWordblitLayoutSize(probe.get(), &blockW, &blockH);
  const int marginX = blockW - line.w, marginY = blockH - line.h;
  // A single line is not wrapped but scrolled sideways, hence the 0. Otherwise one column is held
  // back from the wrap width, which leaves room for the one-pixel caret bar after a full line.
  const LayoutPtr layout(CreateWordblitLayoutStyledN(
      font, text, length, flags | WB_UTF8, lines == 1 ? 0 : width - 1 - marginX,
      0, style));
  SDL_Rect layoutCaret, fieldCaret;
  GetWordblitCaret(layout.get(), caret, &layoutCaret);
  GetWordblitFieldCaretRect(field, &fieldCaret);
  // If the layout has its caret at x 200 and the field shows it at 80, the field is scrolled by
  // 120 and the layout must start 120 to the left of the field. The scroll is thus the field's own
  // choice, and what gets compared is the picture at that scroll.
  const int dx = layoutCaret.x - fieldCaret.x,
            dy = layoutCaret.y - fieldCaret.y;
  SDL_Rect clip;
  SDL_GetClipRect(s, &clip);
  SDL_Rect box = {
      kAt.x, kAt.y, static_cast<Uint16>(width),
      static_cast<Uint16>(lines * TTF_FontLineSkip(font) + marginY)};
  SDL_Rect inField;
  // The result can be ignored because kAt lies inside the clip and the box is never empty, so the
  // two always meet.
  Intersect(box, clip, &inField);
  SDL_SetClipRect(s, &inField);
  if ((flags & WB_TRANSPARENT_BG) == 0)
    SDL_FillRect(s, &inField, Mapped(s, kBg));
  SDL_Rect at = {static_cast<Sint16>(kAt.x - dx),
                 static_cast<Sint16>(kAt.y - dy), 0, 0};
  DrawWordblitLayout(s, layout.get(), nullptr, &at, kFg, kBg);
  // The caret may stand before or after the anchor (3 and 12 in the Styled case), so the range is
  // put in order first.
  std::vector<SDL_Rect> rects(16);
  const int count =
      GetWordblitRangeRects(layout.get(), std::min(caret, anchor),
                            std::max(caret, anchor), rects.data(), 16);
  for (int r = 0; r < count; ++r) {
    SDL_Rect piece = rects[static_cast<std::size_t>(r)], part;
    piece.x = static_cast<Sint16>(piece.x + kAt.x - dx);
    piece.y = static_cast<Sint16>(piece.y + kAt.y - dy);
    if (!Intersect(piece, inField, &part)) continue;
    // Narrowing the clip to the visible part of the piece keeps the second drawing of the text off
    // the glyphs outside the selection; blended edges there would otherwise be laid on twice and
    // come out too strong.
    SDL_SetClipRect(s, &part);
    // The fill wipes out the first drawing of the text, and the text then goes back with the
    // selection's colour as its background, which the modes that mix edges with a background need.
    SDL_FillRect(s, &part, Mapped(s, kSelection));
    // Set afresh for each piece, so that no draw depends on what an earlier one left in it.
    at = {static_cast<Sint16>(kAt.x - dx), static_cast<Sint16>(kAt.y - dy), 0,
          0};
    DrawWordblitLayout(s, layout.get(), nullptr, &at, kFg, kSelection);
  }
  SDL_Rect bar = {static_cast<Sint16>(kAt.x + fieldCaret.x),
                  static_cast<Sint16>(kAt.y + fieldCaret.y), 1, layoutCaret.h};
  // The clip may still be that of the last selected piece, which could cut the bar off. The bar
  // comes last so that it lies on top of both text and selection.
  SDL_SetClipRect(s, &inField);
  SDL_FillRect(s, &bar, Mapped(s, kCaret));
  SDL_SetClipRect(s, &clip);
  return want;
}

TEST_F(FieldDrawTest, ADrawIsTheLayoutsDrawWithTheSelectionAndCaret) {
  WordblitStyle outlined = {};
  outlined.outline = 1;
  outlined.shadowX = 1;
  outlined.shadowY = 1;
  const struct {
    const char* name;
    std::string text;
    int lines;
    size_t caret, anchor;
    const WordblitStyle* style;
  } cases[] = {
      {"SingleLine", "Name: Zo\xC3\xAB", 1, 9, 6, nullptr},
      {"ScrolledSideways", "A name far too long for the field to show", 1, 30,
       24, nullptr},
      {"Wrapped", "A message that wraps onto lines\nand goes on", 3, 20, 4,
       nullptr},
      {"ScrolledDown", "one\ntwo\nthree\nfour\nfive words here", 2, 14, 9,
       nullptr},
      {"Styled", "outlined words that wrap", 2, 3, 12, &outlined},
      {"NoSelection", "\tTabbed", 1, 2, 2, nullptr},
  };
  // Each of the six modes runs with each of the six cases, 36 pictures in all. The transparent
  // ones leave the backdrop visible around the text, but the selection is still filled.
  const int modes[] = {0,
                       WB_SHADED,
                       WB_BLENDED,
                       WB_BLENDED | WB_TRANSPARENT_BG,
                       WB_TRANSPARENT_BG,
                       WB_SHADED | WB_TRANSPARENT_BG};
  for (const auto& c : cases) {
    for (const int mode : modes) {
      SCOPED_TRACE(::testing::Message() << c.name << ", flags " << mode);
      const FieldPtr field(
          CreateWordblitField(Font(12), mode, 90, c.lines, 200, c.style));
      ASSERT_TRUE(field) << SDL_GetError();
      SetWordblitFieldText(field.get(), c.text.data(), c.text.size());
      SetWordblitFieldSelection(field.get(), c.caret, c.anchor);
      const SurfacePtr got = Backdrop();
      // Cleared first, so that the check after the draw catches an error message left behind even
      // by a draw that returned 0.
      SDL_ClearError();
      ASSERT_EQ(DrawWordblitField(got.get(), field.get(), &kAt, kFg, kBg,
                                  kSelection, kCaret, 1),
                0)
          << SDL_GetError();
      EXPECT_STREQ(SDL_GetError(), "");
      SDL_Rect clip;
      SDL_GetClipRect(got.get(), &clip);
      EXPECT_EQ(clip.x, 2);
      EXPECT_EQ(clip.w, kW - 6);
      const SurfacePtr want =
          Composed(Font(12), field.get(), mode, 90, c.lines, c.style);
      EXPECT_TRUE(SurfacesEqual(want.get(), got.get()));
    }
  }
}

// A step of editing: what a draw after it changes lies inside the change
// rectangle, which is the whole field before the first draw and after a
// scroll, and empty when nothing changed.
TEST_F(FieldDrawTest, TheChangeHoldsEveryPixelADrawChanges) {
  const struct {
    const char* name;
    int lines;
    std::vector<SDL_Event> events;
    bool narrow;
  } steps[] = {
      {"TypeAtTheEnd", 3, TypedEvents("s"), false},
      {"Backspace", 3, {KeyEvent(SDLK_BACKSPACE, 0, 8)}, false},
      {"Nothing", 3, {}, false},
      {"CaretLeft", 3, {KeyEvent(SDLK_LEFT)}, true},
      {"SelectAWord",
       3,
       {KeyEvent(SDLK_LEFT, KMOD_LCTRL | KMOD_LSHIFT)},
       false},
      {"TypeOverTheSelection", 3, TypedEvents("X"), false},
      {"TypeAtTheStart",
       3,
       {KeyEvent(SDLK_HOME, KMOD_LCTRL), KeyEvent(SDLK_k, 0, 'k')},
       false},
      {"NewLine", 3, {KeyEvent(SDLK_RETURN, 0, 13)}, false},
      {"OneLineTyping", 1, TypedEvents("abc"), false},
  };
  const std::string text = "Words typed in a field that wraps its lines";
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Every step starts from a new field with the same text, so steps do not build on each other
    // and can be reordered.
    const FieldPtr field(CreateWordblitField(Font(12), WB_BLENDED, 90,
                                             step.lines, 200, nullptr));
    SetWordblitFieldText(field.get(), text.data(), text.size());
    SDL_Rect changed;
    EXPECT_EQ(GetWordblitFieldChange(field.get(), &changed), 1);
    EXPECT_EQ(changed.w, 90);
    const SurfacePtr before = Backdrop();
    DrawWordblitField(before.get(), field.get(), &kAt, kFg, kBg, kSelection,
                      kCaret, 1);
    // The first draw has used up the change: a second question gets 0 and an empty rectangle.
    EXPECT_EQ(GetWordblitFieldChange(field.get(), &changed), 0);
    EXPECT_EQ(changed.w, 0);
    Drive(field.get(), step.events, kAt);
    // Must be asked before the second draw, which would reset it.
    const int any = GetWordblitFieldChange(field.get(), &changed);
    const SurfacePtr after = Backdrop();
    SDL_Rect clip;
    SDL_GetClipRect(after.get(), &clip);
    SDL_SetClipRect(after.get(), nullptr);
    // The second draw goes over what the first one left, as on a screen that is not cleared in
    // between, so old pixels it fails to cover would remain.
    SDL_BlitSurface(before.get(), nullptr, after.get(), nullptr);
    SDL_SetClipRect(after.get(), &clip);
    DrawWordblitField(after.get(), field.get(), &kAt, kFg, kBg, kSelection,
                      kCaret, 1);
    bool differs = false;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (ReadPixel(before.get(), x, y) == ReadPixel(after.get(), x, y)) {
          continue;
        }
        differs = true;
        // The rectangle is relative to the field's corner: surface pixel (17, 9) is (10, 4) in the
        // field. Its right and bottom edges are exclusive.
        const int fx = x - kAt.x, fy = y - kAt.y;
        ASSERT_TRUE(fx >= changed.x && fx < changed.x + changed.w &&
                    fy >= changed.y && fy < changed.y + changed.h)
            << "(" << x << ", " << y << ") changed outside the rectangle";
      }
    }
    // Checked one way only: a differing pixel needs a reported change, but a reported change need
    // not alter a pixel.
    if (differs) {
      EXPECT_EQ(any, 1);
    }
    if (step.events.empty()) {
      EXPECT_EQ(any, 0);
    }
    // A caret moved by a character changes the columns of its two bars.
    if (step.narrow) {
      EXPECT_LE(changed.w, 12);
    }
  }
}

}  // namespace

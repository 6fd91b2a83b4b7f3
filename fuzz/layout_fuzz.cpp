// Feeds layouts whatever the input bytes say: the text (any bytes), the
// flags (WB_FIXED_WIDTH, WB_TABULAR_DIGITS, WB_BREAK_UNICODE and
// WB_ALIGN_JUSTIFY included), the font and its
// settings, the wrap width and spacing; then hit tests, carets at any offset
// (inside UTF-8 sequences and past the text too), pages of any height, views
// inside and outside the layout, reveals at any offset, and draws in create
// mode and onto a destination (of any depth, some with an alpha channel)
// with a clip rectangle, faded by any amount. The layout is plain, styled
// (spans, fallback fonts, outline and shadow, line limits, letter spacing,
// line pitch and language from the input, some of them out of range) or
// made from the text as markup; the glyph store keeps its
// default budget or nothing between calls (a call then holds more than its
// budget while it draws). Beyond the sanitizers' own
// checks it traps when:
//  - a style is refused that is within its limits, or one beyond them made;
//  - a plain layout, or a styled one whose spans only colour, and
//    MeasureWordblitBox disagree on the lines or the size;
//  - a line's offsets leave the text, or lines overlap or go backwards;
//  - a hit test gives an offset past the text, or a caret lies outside the
//    block's width (but after spaces that end a paragraph, which the
//    block's width does not hold) or its line's rows;
//  - pages do not cover the lines in order, or one holds no line;
//  - a view inside the layout is refused, or one outside it drawn;
//  - a pixel changes between two reveals outside the reveal rectangle;
//  - a view faded out (fade 255) on a transparent background draws a pixel.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_world.h"
#include "gfx/display.h"
#include "text/wordblit_box.h"
#include "text/wordblit_glyphs.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

namespace {

struct LayoutDeleter {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};

// A font with many characters the test font lacks, when the machine has
// it; else null.
TTF_Font* FallbackFont() {
  static TTF_Font* font =
      TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
  return font;
}

// A style read from the input, some of its values beyond the limits.
struct StyleInput {
  std::vector<WordblitSpan> spans;
  std::vector<TTF_Font*> fallbacks;
  WordblitStyle style = {};
  bool spansValid = true;   // every span inside the text
  bool limitsValid = true;  // outline, shadow, lines, pitch, spacing within
                            // limits
  bool colourOnly = true;   // spans colour and set no style; nothing else
};

// The style's limits, letter spacing, line pitch and language: mostly none,
// at times beyond their limits.
void ReadLineRules(ByteReader& in, StyleInput* s) {
  static const char* const kLanguages[] = {nullptr, "ja", "zh", "ko", "en", ""};
  const std::uint8_t which = in.Byte();
  WordblitStyle& style = s->style;
  if ((which & 1) != 0) style.maxLines = static_cast<std::int8_t>(in.Byte());
  if ((which & 2) != 0) style.maxHeight = in.Int16();
  if ((which & 4) != 0) {
    style.letterSpacing =
        static_cast<std::int8_t>(in.Byte()) % (WB_LETTER_SPACING_MAX + 8);
  }
  if ((which & 8) != 0) style.linePitch = static_cast<std::int8_t>(in.Byte());
  style.language = kLanguages[(which >> 4) % 6];
  if (style.maxLines < 0 || style.maxHeight < 0 || style.linePitch < 0 ||
      std::abs(style.letterSpacing) > WB_LETTER_SPACING_MAX) {
    s->limitsValid = false;
  }
  // A language tailors the Unicode rule's breaks (Chinese and Japanese
  // break around ambiguous characters, for one), which a box never has.
  const bool tailored = style.language != nullptr && *style.language != '\0';
  if (style.maxLines != 0 || style.maxHeight != 0 || style.letterSpacing != 0 ||
      style.linePitch != 0 || tailored) {
    s->colourOnly = false;
  }
}

StyleInput ReadStyle(ByteReader& in, std::size_t length) {
  StyleInput s;
  const int spans = in.Byte() % 9;
  for (int k = 0; k < spans; ++k) {
    WordblitSpan span;
    span.first = in.Byte() % (length + 3);
    span.bytes = in.Byte() % (length + 3);
    span.fg = ReadColor(in);
    const std::uint8_t bits = in.Byte();
    span.style = bits & 0x0F;
    span.keepColor = bits >> 7;
    if (span.first + span.bytes > length) s.spansValid = false;
    if (span.style != 0) s.colourOnly = false;
    s.spans.push_back(span);
  }
  const int fallbacks = in.Byte() % 3;
  for (int k = 0; k < fallbacks; ++k) {
    const FuzzWorld& world = TheFuzzWorld();
    TTF_Font* other = FallbackFont();
    const std::uint8_t pick = in.Byte();
    s.fallbacks.push_back(other != nullptr && pick % 2 == 0
                              ? other
                              : world.fonts[pick % world.fonts.size()]);
    s.colourOnly = false;
  }
  s.style.spans = s.spans.data();
  s.style.spanCount = static_cast<int>(s.spans.size());
  s.style.fallbacks = s.fallbacks.data();
  s.style.fallbackCount = static_cast<int>(s.fallbacks.size());
  s.style.outline = static_cast<std::int8_t>(in.Byte()) % (WB_OUTLINE_MAX + 3);
  s.style.outlineColor = ReadColor(in);
  s.style.shadowX = static_cast<std::int8_t>(in.Byte()) % (WB_SHADOW_MAX + 3);
  s.style.shadowY = static_cast<std::int8_t>(in.Byte()) % (WB_SHADOW_MAX + 3);
  s.style.shadowColor = ReadColor(in);
  if (s.style.outline < 0 || s.style.outline > WB_OUTLINE_MAX ||
      std::abs(s.style.shadowX) > WB_SHADOW_MAX ||
      std::abs(s.style.shadowY) > WB_SHADOW_MAX) {
    s.limitsValid = false;
  }
  if (s.style.outline != 0 || s.style.shadowX != 0 || s.style.shadowY != 0) {
    s.colourOnly = false;
  }
  ReadLineRules(in, &s);
  return s;
}

// The pixel at (x, y) of a 32-bit surface.
Uint32 At(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                          y * s->pitch + x * 4);
}

void CheckLines(const WordblitLayout* layout, int lines, std::size_t length) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) {
    WordblitLine line;
    Check(GetWordblitLine(layout, i, &line) == 0);
    Check(line.first >= end || (i == 0 && line.first == 0));
    Check(line.first + line.bytes <= length);
    end = line.first + line.bytes;
  }
  WordblitLine none;
  Check(GetWordblitLine(layout, lines, &none) == -1);
}

// True when a caret on the line at its row may lie right of the block: the
// line is followed by spaces that end its paragraph (before a line end, a
// NUL or the end of the text).
bool AfterEndingSpaces(const WordblitLayout* layout, int lines,
                       const SDL_Rect& caret) {
  std::size_t length = 0;
  const char* text = GetWordblitLayoutText(layout, &length);
  for (int i = 0; i < lines; ++i) {
    WordblitLine line;
    if (GetWordblitLine(layout, i, &line) != 0 || line.y != caret.y) continue;
    const std::size_t end = line.first + line.bytes;
    std::size_t after = end;
    while (after < length && text[after] == ' ') ++after;
    return after > end && (after == length || text[after] == '\n' ||
                           text[after] == '\r' || text[after] == '\0');
  }
  return false;
}

void CheckQueries(ByteReader& in, const WordblitLayout* layout, int lines,
                  int w, int h, std::size_t length, bool fixedWidth) {
  for (int k = 0; k < 4; ++k) {
    const int x = in.Int16(), y = in.Int16();
    Check(GetWordblitOffsetAt(layout, x, y) <= length);
    const std::size_t offset = in.Word() % (length + 8);
    SDL_Rect caret;
    Check(GetWordblitCaret(layout, offset, &caret) == 0);
    Check(caret.w == 1);
    // A block of a fixed width may be narrower than a line of one wide
    // character; otherwise every caret lies in the block.
    if (lines > 0 && !fixedWidth) {
      Check(caret.x >= 0 &&
            (caret.x <= w || AfterEndingSpaces(layout, lines, caret)));
      Check(caret.y >= 0 && caret.y < h);
    }
  }
  const int pageHeight = in.Int16();
  const int pages = CountWordblitPages(layout, pageHeight);
  if (pageHeight < 1) {
    Check(pages == -1);
    return;
  }
  Check(pages >= 0 && pages <= lines);
  int next = 0;
  for (int p = 0; p < pages; ++p) {
    WordblitView view;
    Check(GetWordblitPage(layout, pageHeight, p, &view) == 0);
    Check(view.firstLine == next && view.lineCount >= 1);
    next += view.lineCount;
  }
  Check(next == lines);
}

using Bytes = std::vector<Uint8>;

// A software surface's pixel bytes, row by row.
Bytes PixelsOf(SDL_Surface* s) {
  Bytes bytes;
  const std::size_t row =
      static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* from = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    bytes.insert(bytes.end(), from, from + row);
  }
  return bytes;
}

// Two reveals of a view: every pixel that differs lies in the rectangle.
void CheckReveal(ByteReader& in, const WordblitLayout* layout,
                 const WordblitView& view, std::size_t length, SDL_Color fg,
                 SDL_Color bg) {
  const std::size_t from = in.Word() % (length + 2);
  const std::size_t to = in.Word() % (length + 2);
  SDL_Rect changed;
  Check(GetWordblitRevealRect(layout, &view, from, to, &changed) == 0);
  WordblitView a = view, b = view;
  a.reveal = from;
  b.reveal = to;
  SurfacePtr one(DrawWordblitLayout(nullptr, layout, &a, nullptr, fg, bg));
  SurfacePtr two(DrawWordblitLayout(nullptr, layout, &b, nullptr, fg, bg));
  if (!one || !two) {
    Check(!one && !two);
    return;
  }
  Check(one->w == two->w && one->h == two->h);
  SDL_LockSurface(one.get());
  SDL_LockSurface(two.get());
  for (int y = 0; y < one->h; ++y) {
    for (int x = 0; x < one->w; ++x) {
      if (At(one.get(), x, y) == At(two.get(), x, y)) continue;
      Check(x >= changed.x && x < changed.x + changed.w && y >= changed.y &&
            y < changed.y + changed.h);
    }
  }
  SDL_UnlockSurface(two.get());
  SDL_UnlockSurface(one.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzWorld& world = TheFuzzWorld();
  ByteReader in(data, size);
  // 0 plain, 1 styled, 2 markup; the budget from the same byte.
  const int kindByte = in.Byte();
  const int kind = kindByte % 3;
  SetWordblitGlyphBudget((kindByte / 3) % 2 == 0 ? WORDBLIT_GLYPH_BUDGET_DEFAULT
                                                 : 0);
  const int flags = (in.Byte() | (in.Byte() & 15) << 8) & ~WB_CREATE_SURFACE;
  const SDL_Color fg = ReadColor(in);
  const SDL_Color bg = ReadColor(in);
  TTF_Font* font = world.fonts[in.Byte() % world.fonts.size()];
  ReadFontSettings(in, font);
  const int wrap = in.Int16() % 512;
  const int spacing = static_cast<std::int8_t>(in.Byte());
  const std::size_t textLength = in.Byte();
  const std::string text = in.Text(textLength);

  int mw = -1, mh = -1;
  const int measured =
      MeasureWordblitBox(font, text, flags, wrap, spacing, &mw, &mh);
  StyleInput style;
  if (kind != 0) style = ReadStyle(in, text.size());
  std::unique_ptr<WordblitLayout, LayoutDeleter> layout;
  if (kind == 0) {
    layout.reset(CreateWordblitLayoutN(font, text.data(), text.size(), flags,
                                       wrap, spacing));
  } else if (kind == 1) {
    layout.reset(CreateWordblitLayoutStyledN(
        font, text.data(), text.size(), flags, wrap, spacing, &style.style));
  } else {
    // The markup's spans come first; the style's, checked against the
    // plain text, may be refused too.
    style.spans.clear();
    style.style.spans = nullptr;
    style.style.spanCount = 0;
    layout.reset(CreateWordblitLayoutMarkupN(
        font, text.data(), text.size(), flags, wrap, spacing, &style.style));
  }
  if (measured < 0) {
    // A style's line pitch stands in for a line spacing the box refuses.
    const bool pitched = kind != 0 && style.style.linePitch > 0 && wrap >= 0;
    if (!pitched) Check(!layout);
    if (!layout) return 0;
  }
  if (kind == 1) {
    Check((layout != nullptr) == (style.spansValid && style.limitsValid));
  }
  if (kind == 2 && !style.limitsValid) Check(!layout);
  if (!layout) return 0;
  std::size_t length = 0;
  GetWordblitLayoutText(layout.get(), &length);
  Check(kind == 2 || length == text.size());
  int w = -1, h = -1;
  const int lines = GetWordblitLayoutSize(layout.get(), &w, &h);
  // Tabular digits need the glyph store, which draws no font in the
  // underline or strikethrough style: a plain box draws such a font's
  // digits as SDL_ttf does, a styled layout (drawn from glyphs) in cells.
  const bool lined = (TTF_GetFontStyle(font) &
                      (TTF_STYLE_UNDERLINE | TTF_STYLE_STRIKETHROUGH)) != 0;
  const bool sameDigits = (flags & WB_TABULAR_DIGITS) == 0 || !lined;
  if (kind == 0 || (kind == 1 && style.colourOnly && sameDigits)) {
    if (!(lines == measured && w == mw && h == mh)) {
      fprintf(stderr, "kind %d flags %x wrap %d spacing %d text '", kind, flags,
              wrap, spacing);
      for (char c : text) fprintf(stderr, "\\x%02x", (unsigned char)c);
      fprintf(stderr,
              "' lines %d/%d w %d/%d h %d/%d fontstyle %d outline %d hint %d "
              "kern %d spans %d\n",
              lines, measured, w, mw, h, mh, TTF_GetFontStyle(font),
              TTF_GetFontOutline(font), TTF_GetFontHinting(font),
              TTF_GetFontKerning(font), style.style.spanCount);
    }
    Check(lines == measured && w == mw && h == mh);
  }
  if (static_cast<long>(w) * h > kMaxBlockPixels / 4) return 0;
  CheckLines(layout.get(), lines, length);
  CheckQueries(in, layout.get(), lines, w, h, length,
               (flags & WB_FIXED_WIDTH) != 0);

  WordblitView view;
  view.firstLine = static_cast<std::int8_t>(in.Byte());
  view.lineCount = static_cast<std::int8_t>(in.Byte());
  view.reveal = in.Word() % (length + 2);
  view.fade = 0;
  const bool inside =
      view.firstLine >= 0 && view.lineCount >= -1 &&
      (lines == 0 ? view.firstLine == 0 : view.firstLine < lines) &&
      (view.lineCount == -1 || view.firstLine + view.lineCount <= lines);
  SDL_Rect rect;
  Check((GetWordblitRevealRect(layout.get(), &view, 0, 1, &rect) == 0) ==
        inside);
  if (!inside) {
    Check(DrawWordblitLayout(nullptr, layout.get(), &view, nullptr, fg, bg) ==
          nullptr);
    return 0;
  }
  CheckReveal(in, layout.get(), view, length, fg, bg);

  // Onto a destination with a clip rectangle, at any place.
  SurfacePtr owned;
  bool failed = false;
  SDL_Surface* dest = ReadDestination(in, 2 + in.Byte() % 4, owned, &failed);
  if (failed || dest == nullptr) return 0;
  SDL_Rect clip = in.Rect();
  SDL_SetClipRect(dest, &clip);
  SDL_Rect location = in.Rect();
  view.fade = in.Byte();
  // Faded out on a transparent background, nothing is drawn.
  const bool untouched = view.fade == 255 && (flags & WB_TRANSPARENT_BG) != 0;
  const std::vector<Uint8> before = untouched ? PixelsOf(dest) : Bytes();
  Check(DrawWordblitLayout(dest, layout.get(), &view, &location, fg, bg) ==
        nullptr);
  if (untouched) Check(PixelsOf(dest) == before);
  return 0;
}

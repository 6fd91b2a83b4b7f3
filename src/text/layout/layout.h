// A text laid out once, kept to be queried and drawn: the object behind
// WordblitLayout (text/wordblit_layout.h). Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_LAYOUT_LAYOUT_H
#define WORDBLIT_TEXT_LAYOUT_LAYOUT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "text/styled/styled.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_style.h"

// A layout handed to the caller (text/wordblit_layout.h): its text laid out
// once, kept to be queried and drawn.
struct WordblitLayout {
 private:
  using LineSet = wordblit::detail::LineSet;
  using ShownLines = wordblit::detail::ShownLines;
  using Measurer = wordblit::detail::Measurer;
  using LineSize = wordblit::detail::LineSize;
  using FontIdentity = wordblit::detail::FontIdentity;
  using GlyphSet = wordblit::detail::GlyphSet;
  using GlyphStoreHold = wordblit::detail::GlyphStoreHold;
  using StyledText = wordblit::detail::StyledText;
  using StyledGlyphs = wordblit::detail::StyledGlyphs;

 public:
  // The layout of `text` as a text box lays it out, or null with SDL's
  // error set for the refusals of CreateWordblitLayoutN. Throws
  // std::bad_alloc when memory runs out.
  static std::unique_ptr<WordblitLayout> Make(const char* caller,
                                              TTF_Font* font, std::string text,
                                              int flags, int wrapWidth,
                                              int lineSpacing);
  // A styled layout (see CreateWordblitLayoutStyledN): the style, and
  // spans that come before its own (a markup's). A null style with no spans
  // is a plain layout.
  static std::unique_ptr<WordblitLayout> Make(
      const char* caller, TTF_Font* font, std::string text, int flags,
      int wrapWidth, int lineSpacing, const WordblitStyle* style,
      const std::vector<WordblitSpan>& markupSpans);

  // The layout's text, whose offsets its functions take and give.
  const std::string& Text() const { return text_; }

  std::size_t LineCount() const { return lineSet_.lines.size(); }
  // The block's size, grown by a styled text's outline and shadow.
  int Width() const { return static_cast<int>(lineSet_.BlockWidth()); }
  int Height() const { return static_cast<int>(lineSet_.Height()); }

  // Line i: its offset and length in the caller's text, and its rectangle.
  std::size_t LineFirst(std::size_t i) const;
  std::size_t LineBytes(std::size_t i) const;
  // Line i as GetWordblitLine gives it (in int: an SDL_Rect holds only
  // 16-bit places).
  WordblitLine Line(std::size_t i) const;

  std::size_t OffsetAt(int x, int y) const;
  SDL_Rect Caret(std::size_t offset) const;

  // The pages of at most pageHeight rows: each its first line and count.
  struct Page {
    std::size_t first, count;
  };
  std::vector<Page> Pages(int pageHeight) const;

  // The shown lines of a view (offsets in the caller's text), or false when the
  // view lies outside the layout (SDL's error set).
  bool ShownLinesOf(int firstLine, int lineCount, std::size_t reveal,
                    ShownLines* shown) const;
  // What changes between shown lines revealed to `from` and to `to` (offsets
  // in the caller's text), in the shown lines' block.
  SDL_Rect RevealRect(const ShownLines& shown, std::size_t from,
                      std::size_t to) const;
  // Draws the shown lines as DrawWordblitLayout does, a created block going
  // to *created.
  wordblit::detail::DrawOutcome Draw(SDL_Surface* dest, const ShownLines& shown,
                                     SDL_Rect* location, SDL_Color fg,
                                     SDL_Color bg, SDL_Surface** created) const;

 private:
  WordblitLayout(TTF_Font* font, int flags) : font_(font), flags_(flags) {}

  // Offsets between the caller's text and the text laid out (which differ
  // where UTF-8 was sanitised).
  std::size_t ToLaidOut(std::size_t offset) const;
  std::size_t ToCaller(std::size_t offset) const;
  // The line holding the laid-out offset, or the line it follows.
  std::size_t LineOfOffset(std::size_t offset) const;

  // The character boundaries of a line: each one's offset in the laid-out
  // text and its x from the line's start. Found on first use.
  struct Boundary {
    std::size_t offset;
    int x;
  };
  const std::vector<Boundary>& BoundariesOf(std::size_t i) const;
  // The first place of line i across the block, and its top row.
  int LineX(std::size_t i) const;
  int LineTop(std::size_t i) const;
  // What one call measures with: a styled text's glyph sets, or the font's
  // glyph set (null when the store is off).
  // What a query measures with, held as a call holds it (see
  // GlyphStoreHold).
  struct QueryGlyphs {
    std::unique_ptr<GlyphStoreHold> scope;
    std::unique_ptr<StyledGlyphs> styled;
    GlyphSet* glyphs = nullptr;
  };

  QueryGlyphs GlyphsForQuery() const;
  Measurer MeasurerOfLine(const QueryGlyphs& query, std::size_t i) const;

  // True when the font is still as it was when the layout was made; false
  // with SDL's error set otherwise.
  bool FontUnchanged() const;
  // The same, leaving the font's identity as read now in *now.
  bool FontUnchanged(FontIdentity* now) const;

  TTF_Font* font_;
  int flags_;
  FontIdentity identity_;
  std::vector<FontIdentity> fallbackIdentities_;
  std::string text_;
  std::unique_ptr<StyledText> styled_;

  // Its glyph set is set for the length of a call that draws it.
  mutable LineSet lineSet_;

  std::vector<wordblit::detail::utf8::Replacement> replaced_;
  std::size_t length_ = 0;  // of the caller's text
  mutable std::vector<std::vector<Boundary>> boundaries_;

  // What each character of a line adds when it is revealed, in one layer
  // (the text's, or the outline's, whose glyphs and measures are its own):
  // the layer's line size up to the character's end, and what its glyph
  // may change, in the layer's coordinates: its pixels, and a decoration
  // from the pen before it (none when x0 == x1).
  struct LayerStep {
    LineSize prefix;
    int x0, x1, y0, y1;
  };
  struct RevealStep {
    std::size_t end;  // of the character, an offset in the line
    LayerStep text, outline;
  };

  struct RevealSteps {
    bool known = false, cacheable = false;
    std::vector<RevealStep> steps;
  };
  // Line i's steps, found on first use (`tools` gives the call's glyph
  // sets), for a line of one piece drawn from glyphs; null for others.
  const std::vector<RevealStep>* RevealStepsOf(
      std::size_t i, const std::function<const QueryGlyphs&()>& query) const;
  mutable std::vector<RevealSteps> revealSteps_;
};

#endif

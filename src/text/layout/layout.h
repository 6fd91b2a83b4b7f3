// A text laid out once, kept to be queried and drawn: the object behind
// WordblitLayout (text/wordblit_layout.h). Internal to the library; not
// installed.
#ifndef WORDBLIT_TEXT_LAYOUT_LAYOUT_H
#define WORDBLIT_TEXT_LAYOUT_LAYOUT_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "text/glyphs/glyphs.h"
#include "text/layout/reveal_bounds.h"
#include "text/layout/reveal_steps.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "text/styled/styled.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_style.h"

namespace wordblit::detail {
// What the word rule makes of a character (text/wordblit_layout.h).
enum class CharKind { kSpace, kLineEnd, kPunctuation, kWord };
}  // namespace wordblit::detail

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
  using GlyphKind = wordblit::detail::GlyphKind;
  using Bounds = wordblit::detail::Bounds;
  using LayerChange = wordblit::detail::LayerChange;
  using RevealStep = wordblit::detail::RevealStep;
  using RevealSteps = wordblit::detail::RevealSteps;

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
  // Where the text shown before an ellipsis ends, in the caller's text: its
  // length when no line was cut.
  std::size_t TextShown() const;

  std::size_t OffsetAt(int x, int y) const;
  // The caret's rectangle, 1 pixel wide, in int (an SDL_Rect holds only
  // 16-bit places; see GetWordblitCaret).
  struct CaretBox {
    int x, y, h;
  };
  CaretBox Caret(std::size_t offset) const;

  // What an editor asks of the layout (text/layout/characters.cpp and
  // cells.cpp), in the caller's text and the block's coordinates, as
  // text/wordblit_layout.h states. Offsets are at most the text's length.
  std::size_t Length() const { return length_; }
  // The start of the character holding `offset`, and the boundaries after
  // and before it.
  std::size_t CharStart(std::size_t offset) const;
  std::size_t NextChar(std::size_t offset) const;
  std::size_t PrevChar(std::size_t offset) const;
  std::size_t NextWord(std::size_t offset) const;
  std::size_t PrevWord(std::size_t offset) const;
  // The start and end of the run of one kind (word characters, punctuation
  // or spaces) holding the character at `offset`: a double-click's word.
  void RunAround(std::size_t offset, std::size_t* first,
                 std::size_t* last) const;
  // The kind the word rule gives the character starting at `at`.
  wordblit::detail::CharKind KindAt(std::size_t at) const;
  // The line holding an offset (a layout with lines).
  std::size_t LineOf(std::size_t offset) const;
  // The line whose rows hold y, or -1.
  long long LineAt(int y) const;
  // The character whose cell holds (x, y), if one does.
  bool CharAt(int x, int y, std::size_t* offset) const;
  // The rectangles of the cells of [first, last), one per line that has
  // any, the first maxRects stored; returns how many there are.
  int RangeRects(std::size_t first, std::size_t last, SDL_Rect* rects,
                 int maxRects) const;
  // The rows above line `first` (a view's top), and between two lines.
  long long ViewTop(std::size_t first) const { return lineSet_.LineY(first); }
  long long Step() const { return lineSet_.step; }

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
  // in the caller's text), in the shown lines' block: of their own lines,
  // and of those above and below whose ink reaches into it.
  // Empty (all 0) when nothing changes.
  wordblit::detail::Bounds RevealRect(const ShownLines& shown, std::size_t from,
                                      std::size_t to) const;
  // Draws the shown lines as DrawWordblitLayout does, a created block going
  // to *created.
  wordblit::detail::DrawOutcome Draw(SDL_Surface* dest, const ShownLines& shown,
                                     Uint8 fade, SDL_Rect* location,
                                     SDL_Color fg, SDL_Color bg,
                                     SDL_Surface** created) const;

 private:
  WordblitLayout(TTF_Font* font, int flags) : font_(font), flags_(flags) {}

  // The lines of a plain text, and of a styled one (false, SDL's error
  // set, when it cannot be made).
  void LayOutPlain(std::string text, int wrapWidth, int lineSpacing,
                   const wordblit::detail::LineRules& rules);
  bool LayOutStyled(const char* caller, std::string text, int wrapWidth,
                    int lineSpacing, const WordblitStyle* style,
                    const std::vector<WordblitSpan>& markupSpans,
                    const wordblit::detail::LineRules& rules);

  // Offsets between the caller's text and the text laid out (which differ
  // where UTF-8 was sanitised).
  std::size_t ToLaidOut(std::size_t offset) const;
  std::size_t ToCaller(std::size_t offset) const;
  // A reveal offset in the text laid out: the characters that start before
  // it are those that start before `reveal` in the caller's text.
  std::size_t RevealToLaidOut(std::size_t reveal) const;
  // The line holding the laid-out offset, or the line it follows.
  std::size_t LineOfOffset(std::size_t offset) const;

  // The character boundaries of a line, and those after each of the spaces
  // that end its paragraph: each one's offset in the laid-out text and its
  // x from the line's start. Found on first use.
  struct Boundary {
    std::size_t offset;
    int x;
  };
  const std::vector<Boundary>& BoundariesOf(std::size_t i) const;
  // Adds the boundaries from the one after `from` to `to`, where the next
  // piece of a line starts, at x.
  void AddBoundariesBetween(std::size_t from, std::size_t to, int x,
                            std::vector<Boundary>* found) const;
  // How many spaces follow line i and end its paragraph: before a line
  // end, a NUL or the end of the text (0 where a wrapped line breaks, and
  // after a line cut for a limit).
  std::size_t EndingSpacesOf(std::size_t i) const;
  // True for the line that ends in an ellipsis.
  bool IsCut(std::size_t i) const {
    return lineSet_.cutAt != std::string::npos && i + 1 == LineCount();
  }
  // The first place of line i across the block, and its top row.
  int LineX(std::size_t i) const;
  int LineTop(std::size_t i) const;

  // What a query measures with, held as a call holds it (see
  // GlyphStoreHold): a styled text's glyph sets, or the font's glyph set
  // (null when the store is off).
  struct QueryGlyphs {
    std::unique_ptr<GlyphStoreHold> scope;
    std::unique_ptr<StyledGlyphs> styled;
    GlyphSet* glyphs = nullptr;
  };
  QueryGlyphs GlyphsForQuery() const;
  Measurer MeasurerOfLine(const QueryGlyphs& query, std::size_t i) const;
  // What a call measures with, found only when it first asks (a font's
  // glyph set that cannot be used is none).
  class QueryOnFirstUse {
   public:
    explicit QueryOnFirstUse(const WordblitLayout& layout) : layout_(layout) {}
    const QueryGlyphs& Get();

   private:
    const WordblitLayout& layout_;
    bool found_ = false;
    QueryGlyphs query_;
  };

  // True when the font is still as it was when the layout was made; false
  // with SDL's error set otherwise.
  bool FontUnchanged() const;
  // The same, leaving the font's identity as read now in *now.
  bool FontUnchanged(FontIdentity* now) const;

  // The glyphs the layout is drawn with.
  GlyphKind KindDrawn() const;
  // Line i's reveal steps, found on first use, for a line of one piece
  // drawn from glyphs; null for others.
  const std::vector<RevealStep>* RevealStepsOf(std::size_t i,
                                               QueryOnFirstUse& query) const;
  // Grows *changed, in the shown lines' block, by what line i changes
  // between the laid-out reveals low and high (kAll: none hidden).
  void AddChangeOfLine(std::size_t i, const ShownLines& shown, std::size_t low,
                       std::size_t high, QueryOnFirstUse& query,
                       Bounds* changed) const;
  // What each layer of line i changes between its first shownLow and its
  // first shownHigh bytes, measured anew.
  void ChangeOfMeasuredLine(std::size_t i, std::size_t shownLow,
                            std::size_t shownHigh, const QueryGlyphs& query,
                            LayerChange* own, LayerChange* outlined) const;
  // What a line `height` tall may change, its layers' changes given, with
  // the outline and shadow around them, from the line's own top left.
  Bounds ReachOfLine(const LayerChange& own, const LayerChange& outlined,
                     int height) const;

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
  mutable std::vector<RevealSteps> revealSteps_;
};

#endif

// An edit field's text, caret and selection over one layout per paragraph:
// the object behind WordblitField (text/wordblit_field.h). An edit lays out
// again only the paragraphs it touches; those after it only move down or
// up. Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_FIELD_FIELD_H
#define WORDBLIT_TEXT_FIELD_FIELD_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "text/layout/layout.h"
#include "text/wordblit_field.h"
#include "text/wordblit_style.h"

namespace wordblit::detail {

// A rectangle in 64 bits, with no bound on its places.
struct FieldBox {
  long long x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};
// The smallest box holding both (an empty one adds nothing).
FieldBox Union(const FieldBox& a, const FieldBox& b);

// One paragraph of the text (the bytes between two "\n"), laid out alone.
struct FieldParagraph {
  std::size_t first = 0, bytes = 0;  // in the field's text
  std::unique_ptr<WordblitLayout> layout;
  long long top = 0;  // rows of the paragraphs above it
  long long step = 0;
  // Its lines: an empty paragraph's layout has none, but it shows one.
  std::size_t Lines() const {
    return layout->LineCount() == 0 ? 1 : layout->LineCount();
  }
  long long Height() const { return static_cast<long long>(Lines()) * step; }
};

// The text as the field stores it: `given` made valid UTF-8, controls and
// invalid sequences as U+FFFD, line ends as "\n" (as " " when single).
std::string StoredText(const std::string& given, bool single);

// A place in the field's text: its paragraph and line.
struct FieldLine {
  std::size_t paragraph, line;
};

}  // namespace wordblit::detail

struct WordblitField {
 public:
  using Box = wordblit::detail::FieldBox;
  using Paragraph = wordblit::detail::FieldParagraph;
  using Line = wordblit::detail::FieldLine;

  // A field as CreateWordblitField makes it, or null with SDL's error set.
  static std::unique_ptr<WordblitField> Make(const char* caller, TTF_Font* font,
                                             int flags, int width, int lines,
                                             std::size_t maxBytes,
                                             const WordblitStyle* style);

  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  bool Single() const { return lines_ == 1; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Edits (text/field/edits.cpp): the bytes [first, last) replaced by
  // `given` (stored as StoredText makes it), the caret after it. False,
  // the field unchanged and SDL's error set, when it is refused.
  bool Replace(const char* caller, std::size_t first, std::size_t last,
               const std::string& given);
  bool InsertAtCaret(const char* caller, const std::string& given);
  // Removes the selection, or the bytes from the caret to `to`.
  bool RemoveTo(const char* caller, std::size_t to);
  // Sets the caret and anchor (on boundaries, within the text) and
  // scrolls; `keepX` keeps the x that Up and Down go back to.
  void Select(std::size_t caret, std::size_t anchor, bool keepX = false);

  // Characters, words and lines of the whole text (text/field/moves.cpp).
  std::size_t CharStart(std::size_t offset) const;
  std::size_t NextChar(std::size_t offset) const;
  std::size_t PrevChar(std::size_t offset) const;
  std::size_t NextWord(std::size_t offset) const;
  std::size_t PrevWord(std::size_t offset) const;
  void RunAround(std::size_t offset, std::size_t* first,
                 std::size_t* last) const;
  std::size_t LineStart(std::size_t offset) const;
  std::size_t LineEnd(std::size_t offset) const;
  // The offset on the line above (-1) or below (+1) nearest x; the text's
  // start above the first line, its end below the last.
  std::size_t LineAway(std::size_t offset, long long x, int direction) const;

  // Geometry in the text's own rows and columns, unscrolled
  // (text/field/geometry.cpp).
  Line LineOf(std::size_t offset) const;
  Box CaretBox(std::size_t offset) const;
  std::size_t OffsetAt(long long x, long long y) const;
  // The character whose cell holds (x, y), if one does.
  bool CharAt(long long x, long long y, std::size_t* offset) const;
  // The rectangles of the cells of [first, last).
  std::vector<Box> RangeBoxes(std::size_t first, std::size_t last) const;
  long long ContentHeight() const;
  // The paragraph holding `offset`, and the one at a row.
  std::size_t ParagraphOf(std::size_t offset) const;
  std::size_t ParagraphAt(long long y) const;

  // Events (text/field/keys.cpp, mouse.cpp): HandleWordblitFieldEvent's
  // results.
  int Key(const SDL_keysym& key);
  int Mouse(const SDL_Event& event, const SDL_Rect& location);

  // Scrolling (text/field/scroll.cpp): the caret brought into view; the
  // caret as drawn, from the field's top-left.
  void ScrollToCaret();
  Box CaretOnScreen() const;
  long long ScrollX() const { return scrollX_; }
  long long ScrollY() const { return scrollY_; }

  // Drawing (text/field/draw.cpp).
  bool Draw(SDL_Surface* dest, const SDL_Rect& location, SDL_Color fg,
            SDL_Color bg, SDL_Color selection, SDL_Color caret,
            bool showCaret) const;
  // What a draw now would change, from the field's top-left.
  Box Change() const;

 private:
  WordblitField() = default;

  // Lays out one paragraph's bytes; null with SDL's error set when it
  // cannot be.
  std::unique_ptr<WordblitLayout> LayOut(const char* caller,
                                         std::string bytes) const;
  // The paragraphs of text_ from byte `from` to `to` (a paragraph's
  // start and end), laid out; false with SDL's error set.
  bool Split(const char* caller, const std::string& text, std::size_t from,
             std::size_t to, std::vector<Paragraph>* made) const;
  // Puts the paragraphs right from `from` on: each one's first and top.
  void Restack(std::size_t from);
  // Draws the text's lines that meet `clip` (screen places, inside dest),
  // under it; false with SDL's error set when a layout cannot be drawn.
  bool DrawText(SDL_Surface* dest, const SDL_Rect& location,
                const SDL_Rect& clip, SDL_Color fg, SDL_Color bg) const;
  // Marks the rows [top, bottom) of the text as changed, from column x.
  void MarkEdited(long long top, long long x, long long bottom);

  // The drawn state, kept by Draw for Change.
  struct Drawn {
    bool ever = false;
    long long scrollX = 0, scrollY = 0;
    Box caret, selection;
  };

  TTF_Font* font_ = nullptr;
  int flags_ = 0;
  int width_ = 0, lines_ = 0, height_ = 0;
  int wrap_ = 0;
  std::size_t maxBytes_ = 0;
  WordblitStyle style_{};
  std::vector<TTF_Font*> fallbacks_;
  bool styled_ = false;
  // The block's growth around the text by an outline and shadow.
  int marginLeft_ = 0, marginTop_ = 0, marginBottom_ = 0;
  long long fontStep_ = 0;
  int fontHeight_ = 0;

  std::string text_;
  std::vector<Paragraph> paragraphs_;
  std::size_t caret_ = 0, anchor_ = 0;
  long long keptX_ = -1;  // for Up and Down; -1: none kept
  long long scrollX_ = 0, scrollY_ = 0;

  // A press of the mouse: where and when, and whether a drag goes on.
  struct Press {
    bool dragging = false;
    bool any = false;
    Uint32 ticks = 0;
    int x = 0, y = 0;
  } press_;

  mutable Drawn drawn_;
  // Rows and columns of the text changed since the last draw, unscrolled.
  mutable Box edited_;
};

#endif

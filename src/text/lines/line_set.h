// A text laid out in lines: the bytes of each line as it is drawn, its
// size, and the size of the block that holds them all. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_LINES_LINE_SET_H
#define WORDBLIT_TEXT_LINES_LINE_SET_H

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "text/glyphs/glyphs.h"

namespace wordblit::detail {

class StyledGlyphs;

// A piece of a line between tabs, drawn as SDL_ttf draws a line of its own:
// its bytes, the column of the line it starts at, and its size.
struct LinePiece {
  const char* begin;
  const char* end;
  int x;
  LineSize size;
};

// A word of a justified line (see StretchLines): its bytes from the line's
// start, its column and its size as a line of its own.
struct StretchedPiece {
  std::size_t begin, end;
  int x;
  LineSize size;
};

// Measures text as it is drawn: as SDL_ttf's Latin-1 or UTF-8 functions
// measure it, from the glyphs of `glyphs` (the font's glyph set for this
// call) or, when that is null, by SDL_ttf itself. With tabStop > 0 a tab is
// no character: it ends a piece of the line, and the next piece starts at
// the first multiple of tabStop past the end of the one before (its width
// from where it starts); the line is as wide as its pieces reach and as
// tall as the tallest. A justified line is drawn in the pieces it was
// stretched into instead (`stretched`, from `base`).
struct Measurer {
  TTF_Font* font;
  bool utf8;
  GlyphSet* glyphs = nullptr;
  int tabStop = 0;
  // A styled text's glyphs instead (see StyledSource): the text measured
  // lies at `base` from offset `baseOffset` of the text laid out.
  const StyledGlyphs* styled = nullptr;
  const char* base = nullptr;
  std::size_t baseOffset = 0;
  // The digits 0-9 each advance by the widest digit's advance, centred in
  // their cells, kerned with nothing (from the glyph set only: SDL_ttf's
  // own measures know no such digits).
  bool tabular = false;
  // Soft hyphens and zero-width spaces hidden (see LineCharacters).
  bool hides = false;
  // A justified line's pieces, in order, or null.
  const StretchedPiece* stretched = nullptr;
  std::size_t stretchedCount = 0;

  // The same measurer for text that lies at `at`, from offset `offset`.
  Measurer At(const char* at, std::size_t offset) const {
    Measurer m = *this;
    m.base = at;
    m.baseOffset = offset;
    return m;
  }

  // The size of text[begin, end); `lastHeight` is the height given when
  // SDL_ttf cannot measure it (width 0).
  LineSize Size(const char* begin, const char* end, int lastHeight) const;
  // The width of text[begin, end); its height goes to *height when not
  // null, unless SDL_ttf cannot measure it (width 0).
  int Width(const char* begin, const char* end, int* height = nullptr) const;
  // The same for the zero-terminated `text`.
  int Width(const char* text, int* height = nullptr) const {
    return Width(text, text + std::strlen(text), height);
  }
  // Calls visit(piece) for each piece of text[begin, end), measured, in
  // order; returns the size of the whole. For a justified line, `begin` is
  // `base`: its pieces up to `end`, the one `end` cuts measured anew.
  template <typename Visit>
  LineSize ForEachPiece(const char* begin, const char* end, int lastHeight,
                        Visit&& visit) const;
  // Where the piece after a tab starts, when the line before it reaches
  // `reached`: the first multiple of tabStop past it.
  int NextTabStop(int reached) const {
    return (reached / tabStop + 1) * tabStop;
  }

 private:
  // One piece, which holds no tab.
  LineSize PieceSize(const char* begin, const char* end, int lastHeight) const;
  template <typename Visit>
  LineSize ForEachStretchedPiece(const char* end, int lastHeight,
                                 Visit&& visit) const;
};

// Lines as they are drawn, each with its size as SDL_ttf measures it, and
// the size of the block that holds them. Line i is drawn at row i * step.
struct LineSet {
  struct Line {
    std::size_t start;   // of its zero-terminated bytes in `text`
    std::size_t length;  // up to its NUL
    std::size_t source;  // where those bytes began in the text laid out
    int width;
    int height;
    // False for a wrapped line that its paragraph goes on after.
    bool endsParagraph = true;
    // Its pieces in `stretched` when it is justified (count 0: drawn whole).
    std::size_t firstStretched = 0, stretchedCount = 0;
  };
  std::string text;  // the lines' bytes, each line followed by a NUL
  std::vector<Line> lines;
  long long step = 0;
  int width = 10;       // never narrower than 10 pixels...
  int lastHeight = 10;  // the height measured for the last line
  int tallest = 0;      // the height of the tallest line
  bool utf8 = false;
  int tabStop = 0;                        // see Measurer
  bool tabular = false;                   // see Measurer
  bool hides = false;                     // see Measurer
  std::vector<StretchedPiece> stretched;  // the justified lines' pieces
  // Where the text shown ends when lines past a limit were cut (see
  // LimitLines), in the text laid out, and the bytes of the ellipsis that
  // then ends the last line; npos and 0 when nothing was cut.
  std::size_t cutAt = std::string::npos;
  std::size_t ellipsisBytes = 0;
  // True when wrapping stopped with text left that would make more lines
  // (see WrapRules::enough).
  bool more = false;
  // The glyph set the lines were measured with, to draw them with; null
  // when SDL_ttf measured them (and draws them). Valid during one call.
  GlyphSet* glyphs = nullptr;
  // Likewise a styled text's glyph sets, when it is one.
  const StyledGlyphs* styled = nullptr;
  // How far a styled text's outline and shadow reach past the lines' own
  // block on each side: the block grows by them, and the lines sit
  // marginLeft right of and marginTop below its top-left corner.
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

  const char* LineText(std::size_t i) const {
    return text.c_str() + lines[i].start;
  }
  const char* LineEnd(std::size_t i) const {
    return LineText(i) + lines[i].length;
  }
  // The row line i is drawn at. Lines of a block SDL could make lie within
  // its 65535 rows; the product is taken in 64 bits all the same.
  long long LineY(std::size_t i) const {
    return static_cast<long long>(i) * step;
  }
  // Adds a line whose `length` bytes already lie in `text` from `start`,
  // NUL-ended, and began at `source` in the text laid out.
  void AddLine(std::size_t start, std::size_t length, std::size_t source,
               int lineWidth, int height);
  // Starts a layout of lines measured by `measure`, `step` rows apart.
  static LineSet MeasuredBy(const Measurer& measure, long long step);
  // Becomes what MeasuredBy makes, with no text and no lines, but keeps the
  // room its text and lines had, so that a layout made into it again
  // allocates nothing while that room suffices.
  void Restart(const Measurer& measure, long long step);
  // Lays `text`, which it holds already, out as SplitAtNewlines does.
  void SplitOwnText(const Measurer& measure, bool carriageReturns);
  // (lines - 1) * step + lastHeight, and the margins, in 64 bits: a text of
  // many millions of lines must not wrap round into a small block. 0
  // without lines.
  long long Height() const {
    if (lines.empty()) return 0;
    return (static_cast<long long>(lines.size()) - 1) * step + lastHeight +
           marginTop + marginBottom;
  }
  // The block's width: the widest line's (see `width`) and the margins, in
  // 64 bits: a wrap width near INT_MAX with the margins passes it.
  long long BlockWidth() const {
    return static_cast<long long>(width) + marginLeft + marginRight;
  }

  // How many bytes of line i are drawn when only characters that start
  // before `reveal` (an offset into the text laid out; npos: all) are: a
  // character that starts before it is drawn whole.
  std::size_t RevealedLength(std::size_t i, std::size_t reveal) const {
    const Line& line = lines[i];
    if (reveal == std::string::npos || reveal >= line.source + line.length) {
      return line.length;
    }
    // The ellipsis stands for the text cut, and shows once it is revealed.
    if (i + 1 == lines.size() && cutAt != std::string::npos && reveal > cutAt) {
      return line.length;
    }
    if (reveal <= line.source) return 0;
    std::size_t shown = reveal - line.source;
    if (utf8) {
      const char* bytes = LineText(i);
      while (shown < line.length &&
             (static_cast<unsigned char>(bytes[shown]) & 0xC0) == 0x80) {
        ++shown;
      }
    }
    return shown;
  }
  // The measurer the lines were measured with.

  Measurer MeasurerFor(TTF_Font* font) const {
    Measurer m{font, utf8, glyphs, tabStop};
    m.styled = styled;
    m.tabular = tabular;
    m.hides = hides;
    return m;
  }
  // The measurer of line i, where it lies.
  Measurer MeasurerOfLine(TTF_Font* font, std::size_t i) const {
    Measurer m = MeasurerFor(font).At(LineText(i), lines[i].source);
    if (lines[i].stretchedCount > 0) {
      m.stretched = stretched.data() + lines[i].firstStretched;
      m.stretchedCount = lines[i].stretchedCount;
    }
    return m;
  }
};

// Where a paragraph of a text ends and the next begins.
struct ParagraphEnd {
  std::size_t end;   // the paragraph is [start, end)
  std::size_t next;  // the next one's start; npos after the last
};

// The end of the paragraph starting at `start`: the next "\n" or, when
// `carriageReturns`, the next "\r\n" or lone "\r".
ParagraphEnd FindParagraphEnd(const std::string& text, std::size_t start,
                              bool carriageReturns);

// Lays `text` out at one line per paragraph (see FindParagraphEnd), in
// place: each line end becomes the NUL that ends its line, and a NUL inside
// a paragraph ends what is measured and drawn of it. Every paragraph is
// measured once; empty ones are lines too. Without `carriageReturns`, a "\r"
// is a character of its line.
LineSet SplitAtNewlines(std::string text, const Measurer& measure,
                        long long step, bool carriageReturns = false);

template <typename Visit>
LineSize Measurer::ForEachStretchedPiece(const char* end, int lastHeight,
                                         Visit&& visit) const {
  LineSize whole{0, 0, true};
  for (std::size_t k = 0; k < stretchedCount; ++k) {
    const StretchedPiece& stored = stretched[k];
    LinePiece piece{base + stored.begin, base + stored.end, stored.x,
                    stored.size};
    if (piece.begin >= end) break;
    if (piece.end > end) {
      piece.end = end;
      piece.size = PieceSize(piece.begin, end, lastHeight);
      if (!piece.size.known) return {0, lastHeight, false};
    }
    visit(piece);
    whole.width = piece.x + piece.size.width;
    whole.height = std::max(whole.height, piece.size.height);
  }
  return whole;
}

template <typename Visit>
LineSize Measurer::ForEachPiece(const char* begin, const char* end,
                                int lastHeight, Visit&& visit) const {
  if (stretchedCount > 0) {
    return ForEachStretchedPiece(end, lastHeight, std::forward<Visit>(visit));
  }
  if (tabStop <= 0) {
    const LineSize size = PieceSize(begin, end, lastHeight);
    visit(LinePiece{begin, end, 0, size});
    return size;
  }
  LineSize whole{0, 0, true};
  int x = 0;
  for (const char* piece = begin;;) {
    const char* tab = static_cast<const char*>(
        std::memchr(piece, '\t', static_cast<std::size_t>(end - piece)));
    const char* pieceEnd = tab != nullptr ? tab : end;
    const LineSize size = PieceSize(piece, pieceEnd, lastHeight);
    if (!size.known) return {0, lastHeight, false};
    visit(LinePiece{piece, pieceEnd, x, size});
    whole.width = x + size.width;
    whole.height = std::max(whole.height, size.height);
    if (tab == nullptr) break;
    x = NextTabStop(whole.width);

    piece = tab + 1;
  }
  return whole;
}

}  // namespace wordblit::detail

#endif

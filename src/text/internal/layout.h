// A text laid out in lines: the bytes of each line as it is drawn, its
// width, and the size of the block that holds them all. Internal to the
// library; not installed.
#ifndef WORDBLIT_TEXT_INTERNAL_LAYOUT_H
#define WORDBLIT_TEXT_INTERNAL_LAYOUT_H

#include <SDL_ttf.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace wordblit::detail {

class GlyphSet;

// Measures text as it is drawn: as SDL_ttf's Latin-1 or UTF-8 functions
// measure it, from the glyphs of `glyphs` (the font's glyph set for this
// call) or, when that is null, by SDL_ttf itself.
struct Measurer {
  TTF_Font* font;
  bool utf8;
  GlyphSet* glyphs = nullptr;
  // The width of text[begin, end), where *end is a NUL; its height goes to
  // *height when not null. 0, with *height untouched, when SDL_ttf cannot
  // measure it.
  int Width(const char* begin, const char* end, int* height = nullptr) const;
  // The same for the zero-terminated `text`.
  int Width(const char* text, int* height = nullptr) const {
    return Width(text, text + std::strlen(text), height);
  }
};

// Lines as they are drawn, each with its size as SDL_ttf measures it, and
// the size of the block that holds them. Line i is drawn at row i * step.
struct Layout {
  struct Line {
    std::size_t start;   // of its zero-terminated bytes in `text`
    std::size_t length;  // up to its NUL
    int width;
    int height;
  };
  std::string text;  // the lines' bytes, each line followed by a NUL
  std::vector<Line> lines;
  long long step = 0;
  int width = 10;       // never narrower than 10 pixels
  int lastHeight = 10;  // the height measured for the last line
  bool utf8 = false;
  // The glyph set the lines were measured with, to draw them with; null
  // when SDL_ttf measured them (and draws them). Valid during one call.
  GlyphSet* glyphs = nullptr;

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
  // Adds a line whose bytes already lie in `text` from `start`, NUL-ended.
  void AddLine(std::size_t start, int lineWidth, int height);
  // Starts a layout of lines measured by `measure`, `step` rows apart.
  static Layout MeasuredBy(const Measurer& measure, long long step);
  // (lines - 1) * step + lastHeight, in 64 bits: a text of many millions of
  // lines must not wrap round into a small block.
  long long Height() const {
    return (static_cast<long long>(lines.size()) - 1) * step + lastHeight;
  }
};

// Lays `text` out at one line per "\n"-separated piece, in place: each "\n"
// becomes the NUL that ends its line, and a NUL inside a piece ends what is
// measured and drawn of it. Every piece is measured once; empty pieces are
// lines too, and a "\r" stays part of its line.
Layout SplitAtNewlines(std::string text, const Measurer& measure,
                       long long step);

}  // namespace wordblit::detail

#endif

// Underline and strikethrough of a styled text's runs, recorded in their
// layer.
#include <algorithm>

#include "text/paint/styled_recorder.h"

namespace wordblit::detail {

// Underline and strikethrough under and through the characters of their
// runs: from the pen before the first to the pen after the last of each
// stretch of glyphs of one colour that has one; a stretch that begins or
// ends the piece reaches the piece's edge there, as SDL_ttf draws a
// decorated line across its whole width. In the outline layer (whose origin
// is the outline's width up and left of the text's), the decorations are
// SDL_ttf's outlined ones, each stretch reaching the outline's width past
// the text's at both ends.
void StyledRecorder::Decorate(std::size_t i, const LinePiece& piece,
                              long long left, long long top,
                              const LineSize& size, LayerOf layer) {
  for (const int line : {TTF_STYLE_UNDERLINE, TTF_STYLE_STRIKETHROUGH}) {
    DecorateWith(line, i, piece, left, top, size, layer);
  }
}

// The stretches of one decoration (TTF_STYLE_UNDERLINE or
// TTF_STYLE_STRIKETHROUGH) of a piece.
void StyledRecorder::DecorateWith(int line, std::size_t i,
                                  const LinePiece& piece, long long left,
                                  long long top, const LineSize& size,
                                  LayerOf layer) {
  const LineSet& lineSet = lines_.lineSet;
  const char* base = lineSet.LineText(i);
  const std::size_t source = lineSet.lines[i].source;
  const int beyond = layer.outline ? 2 * styled_.outline() : 0;
  StyledSource glyphs(call_, base, source);
  StyledSource runs(call_, base, source);
  int from = 0, to = 0, style = 0;
  Uint16 inked = 0;
  bool open = false, first = true;
  const auto flush = [&] {
    if (!open) return;
    open = false;
    const Decorations& d = call_.DecorationsOf(0, style, layer.outline);
    const int row =
        call_.ascent() +
        (line == TTF_STYLE_UNDERLINE ? d.underlineTop : d.strikeTop);
    const int start = std::max(0, from), end = std::min(to, size.width);
    if (end <= start) return;
    const Uint32 owner = OwnerOf(inked, layer.index);
    for (int r = 0; r < d.thickness; ++r) {
      record_.runs.push_back(
          {left + start, top + row + r, end - start, owner, layer.index});
    }
    Reaches(owner, top + row, top + row + d.thickness);
  };
  ForEachPlacedGlyph(glyphs, piece.begin, piece.end, lineSet.utf8,
                     [&](const PlacedGlyph& placed) {
                       const std::size_t r = runs.RunOf(placed.at);
                       const int runStyle = call_.StyleOfRun(r);
                       const Uint16 c =
                           layer.colour != 0
                               ? layer.colour
                               : static_cast<Uint16>(styled_.Run(r).colour + 1);
                       if ((runStyle & line) == 0) {
                         flush();
                       } else if (open && c == inked) {
                         to = placed.next + beyond;
                       } else {
                         flush();
                         open = true;
                         from = first ? 0 : placed.pen;
                         to = placed.next + beyond;
                         inked = c;
                         style = runStyle;
                       }
                       first = false;
                       return true;
                     });
  if (open) to = size.width;
  flush();
}

}  // namespace wordblit::detail

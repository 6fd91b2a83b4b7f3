/*
 * Measures lines and records them in a Layout, whose lines are offsets into one shared text
 * buffer. SplitAtNewlines cuts that buffer in place and passes each piece through Measurer::Width
 * to AddLine, which keeps the block's size current.
 */
#include "text/internal/layout.h"

#include <utility>

#include "text/internal/glyphs/line_glyphs.h"

namespace wordblit::detail {

int Measurer::Width(const char* begin, const char* end, int* height) const {
  if (glyphs != nullptr) {
    const LineSize size = MeasureLine(*glyphs, begin, end, utf8, 0);
    if (size.known && height != nullptr) *height = size.height;
    return size.width;
  }
  // SDL_ttf reads up to the NUL, so `end` plays no part here.
  int width = 0;
  if (utf8) {
    TTF_SizeUTF8(font, begin, &width, height);
  } else {
    TTF_SizeText(font, begin, &width, height);
  }
  return width;
}

void Layout::AddLine(std::size_t start, int lineWidth, int height) {
  lines.push_back(
      {start, std::strlen(text.c_str() + start), lineWidth, height});
  // The width only grows, from its initial 10.
  if (lineWidth > width) width = lineWidth;
  lastHeight = height;
}

Layout Layout::MeasuredBy(const Measurer& measure, long long step) {
  Layout layout;
  layout.step = step;
  layout.utf8 = measure.utf8;
  layout.glyphs = measure.glyphs;
  return layout;
}

Layout SplitAtNewlines(std::string text, const Measurer& measure,
                       long long step) {
  Layout layout = Layout::MeasuredBy(measure, step);
  layout.text = std::move(text);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = layout.text.find('\n', start);
    // The NUL has to be in place before Width and AddLine look for the line's end. "a\n\nb" gives
    // lines starting at 0, 2 and 3, the middle one empty.
    if (newline != std::string::npos) layout.text[newline] = '\0';
    // A failed measurement leaves the last height as it was.
    int height = layout.lastHeight;
    const int width = measure.Width(layout.text.c_str() + start, &height);
    layout.AddLine(start, width, height);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return layout;
}

}  // namespace wordblit::detail

#include "text/internal/layout.h"

#include <utility>

namespace wordblit::detail {

int Measurer::Width(const char* text, int* height) const {
  int width = 0;
  if (utf8) {
    TTF_SizeUTF8(font, text, &width, height);
  } else {
    TTF_SizeText(font, text, &width, height);
  }
  return width;
}

void Layout::AddLine(std::size_t start, int lineWidth, int height) {
  lines.push_back({start, lineWidth});
  if (lineWidth > width) width = lineWidth;
  lastHeight = height;
}

Layout SplitAtNewlines(std::string text, const Measurer& measure,
                       long long step) {
  Layout layout;
  layout.step = step;
  layout.text = std::move(text);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type newline = layout.text.find('\n', start);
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

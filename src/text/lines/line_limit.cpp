#include "text/lines/line_limit.h"

#include <algorithm>
#include <cstddef>

#include "text/unicode/unicode.h"

namespace wordblit::detail {
namespace {

constexpr Uint16 kEllipsis = 0x2026;

// How many of the lines the limit lets show.
std::size_t LinesAllowed(const LineSet& lineSet, const LineLimit& limit) {
  std::size_t n = lineSet.lines.size();
  if (limit.maxLines > 0) {
    n = std::min(n, static_cast<std::size_t>(limit.maxLines));
  }
  if (limit.maxHeight > 0) {
    std::size_t fit = 1;
    while (fit < n && static_cast<long long>(fit) * lineSet.step +
                              lineSet.lines[fit].height + limit.margins <=
                          limit.maxHeight) {
      ++fit;
    }
    n = std::min(n, fit);
  }
  return n;
}

// The start of the character before `end` in text[0, end).
std::size_t CharacterBefore(const char* text, std::size_t end, bool utf8) {
  std::size_t i = end - 1;
  while (utf8 && i > 0 &&
         (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
    --i;
  }
  return i;
}

// The widths, heights and widest line of the lines kept.
void Remeasure(LineSet& lineSet) {
  lineSet.width = 10;
  lineSet.tallest = 0;
  for (const LineSet::Line& line : lineSet.lines) {
    lineSet.width = std::max(lineSet.width, line.width);
    lineSet.tallest = std::max(lineSet.tallest, line.height);
  }
  lineSet.lastHeight = lineSet.lines.back().height;
}

}  // namespace

std::string EllipsisFor(TTF_Font* font, bool utf8) {
  if (utf8 && TTF_GlyphIsProvided(font, kEllipsis) != 0) {
    std::string ellipsis;
    utf8::Append(ellipsis, kEllipsis);
    return ellipsis;
  }
  return "...";
}

void LimitLines(LineSet& lineSet, TTF_Font* font, int wrapWidth,
                const LineLimit& limit) {
  const std::size_t kept = LinesAllowed(lineSet, limit);
  if (kept >= lineSet.lines.size() && !lineSet.more) return;
  lineSet.lines.resize(kept);
  LineSet::Line& line = lineSet.lines.back();
  const std::string ellipsis = EllipsisFor(font, lineSet.utf8);
  const Measurer measure = lineSet.MeasurerFor(font);
  std::string candidate(lineSet.LineText(kept - 1), line.length);
  std::size_t shown = line.length;
  LineSize size;
  for (;;) {
    while (shown > 0 && candidate[shown - 1] == ' ') --shown;
    candidate.resize(shown);
    candidate += ellipsis;
    size = measure.At(candidate.c_str(), line.source)
               .Size(candidate.c_str(), candidate.c_str() + candidate.size(),
                     line.height);
    if (wrapWidth == 0 || size.width <= wrapWidth || shown == 0) break;
    shown = CharacterBefore(candidate.c_str(), shown, lineSet.utf8);
  }
  lineSet.text.resize(line.start);
  lineSet.text += candidate;
  lineSet.text.push_back('\0');
  line.length = candidate.size();
  line.width = size.width;
  line.height = size.height;
  line.endsParagraph = true;
  lineSet.cutAt = line.source + shown;
  lineSet.ellipsisBytes = ellipsis.size();
  Remeasure(lineSet);
}

}  // namespace wordblit::detail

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

// The ellipsis for the lines' font, from the glyph set they were measured
// with when it has loaded the glyph (which then says whether the font
// provides it).
std::string EllipsisOf(const LineSet& lineSet, TTF_Font* font) {
  const Glyph* glyph = lineSet.glyphs != nullptr && lineSet.utf8
                           ? lineSet.glyphs->Loaded(kEllipsis)
                           : nullptr;
  if (glyph == nullptr) return EllipsisFor(font, lineSet.utf8);
  std::string ellipsis = "...";
  if (glyph->index != 0) {
    ellipsis.clear();
    utf8::Append(ellipsis, kEllipsis);
  }
  return ellipsis;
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
  const std::string ellipsis = EllipsisOf(lineSet, font);
  const Measurer measure = lineSet.MeasurerFor(font);
  // The line is cut in place, at the end of the text once the lines after
  // it are gone, and measured there with the ellipsis after it.
  std::string& text = lineSet.text;
  std::size_t shown = line.length;
  LineSize size;
  for (;;) {
    while (shown > 0 && text[line.start + shown - 1] == ' ') --shown;
    text.resize(line.start + shown);
    text += ellipsis;
    const char* cut = text.c_str() + line.start;
    size = measure.At(cut, line.source)
               .Size(cut, cut + shown + ellipsis.size(), line.height);
    if (wrapWidth == 0 || size.width <= wrapWidth || shown == 0) break;
    shown = CharacterBefore(cut, shown, lineSet.utf8);
  }
  text.push_back('\0');
  line.length = shown + ellipsis.size();
  line.width = size.width;
  line.height = size.height;
  line.endsParagraph = true;
  lineSet.cutAt = line.source + shown;
  lineSet.ellipsisBytes = ellipsis.size();
  Remeasure(lineSet);
}

}  // namespace wordblit::detail

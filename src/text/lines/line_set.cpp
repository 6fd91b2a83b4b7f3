/*
 * Measures text and lays it out as lines whose bytes share one string. A size request goes from
 * Width through Size to ForEachPiece, which hands the pieces it must measure to PieceSize; that
 * takes styled glyphs first, then the glyph set, then SDL_ttf. AddLine updates the block's width
 * and heights as it goes, so lines must be added from top to bottom.
 */
#include "text/lines/line_set.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/glyphs/glyphs.h"
#include "text/styled/styled.h"

namespace wordblit::detail {

LineSize Measurer::PieceSize(const char* begin, const char* end,
                             int lastHeight) const {
  if (styled != nullptr) {
    return MeasureLine(StyledSource(*styled, base, baseOffset), begin, end,
                       utf8, lastHeight);
  }
  if (glyphs != nullptr) {
    return MeasureLine(OneSet{*glyphs, tabular, hides}, begin, end, utf8,
                       lastHeight);
  }

  // SDL_ttf reads up to a NUL: a piece that ends elsewhere is copied.
  std::string copy;
  // `begin` may point into `copy` from here on, so `copy` has to live until SDL_ttf has read it.
  begin = TextForSdlTtf(begin, end, utf8, hides, &copy);
  LineSize size{0, lastHeight, true};
  const int status = utf8
                         ? TTF_SizeUTF8(font, begin, &size.width, &size.height)
                         : TTF_SizeText(font, begin, &size.width, &size.height);
  // Built afresh, so that nothing a failed call left in `size` gets out.
  if (status != 0) return {0, lastHeight, false};
  return size;
}

LineSize Measurer::Size(const char* begin, const char* end,
                        int lastHeight) const {
  return ForEachPiece(begin, end, lastHeight, [](const LinePiece&) {});
}

int Measurer::Width(const char* begin, const char* end, int* height) const {
  // *height is read here as the fallback, so a caller that passes it must have set it.
  const LineSize size = Size(begin, end, height != nullptr ? *height : 0);
  if (size.known && height != nullptr) *height = size.height;
  return size.width;
}

void LineSet::AddLine(std::size_t start, std::size_t length, std::size_t source,
                      int lineWidth, int height) {
  lines.push_back({start, length, source, lineWidth, height});
  if (lineWidth > width) width = lineWidth;
  if (height > tallest) tallest = height;
  lastHeight = height;
}

LineSet LineSet::MeasuredBy(const Measurer& measure, long long step) {
  LineSet lineSet;
  lineSet.step = step;
  lineSet.utf8 = measure.utf8;
  lineSet.glyphs = measure.glyphs;
  lineSet.tabStop = measure.tabStop;
  lineSet.styled = measure.styled;
  lineSet.tabular = measure.tabular;
  lineSet.hides = measure.hides;
  return lineSet;
}

ParagraphEnd FindParagraphEnd(const std::string& text, std::size_t start,
                              bool carriageReturns) {
  // A plain scan (or memchr): find_first_of costs several times as much a
  // byte, which counts over long paragraphs.
  const char* from = text.data() + start;
  const char* stop = text.data() + text.size();
  const char* found = nullptr;
  if (carriageReturns) {
    found =
        std::find_if(from, stop, [](char c) { return c == '\n' || c == '\r'; });
    if (found == stop) found = nullptr;
  } else {
    found = static_cast<const char*>(
        std::memchr(from, '\n', static_cast<std::size_t>(stop - from)));
  }
  // A text that ends in a line end has one more, empty paragraph: "a\n" gives {1, 2}, and the call
  // from 2 gives {2, npos}.
  if (found == nullptr) return {text.size(), std::string::npos};

  const std::size_t end = static_cast<std::size_t>(found - text.data());
  // "a\r\nb" gives end 1 and next 3. Without `carriageReturns` the byte found is "\n", so this is
  // false.
  const bool pair =
      text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  return {end, end + (pair ? 2 : 1)};
}

void LineSet::Restart(const Measurer& measure, long long step) {
  LineSet fresh = MeasuredBy(measure, step);
  // The old buffers pass through the reset inside `fresh`; clearing them afterwards drops their
  // contents but not their capacity.
  fresh.text.swap(text);
  fresh.lines.swap(lines);
  *this = std::move(fresh);
  text.clear();
  lines.clear();
}

void LineSet::SplitOwnText(const Measurer& measure, bool carriageReturns) {
  // Offsets of the text laid out are its own: the lines lie where they are.
  const Measurer here = measure.At(text.c_str(), 0);
  std::string::size_type start = 0;

  for (;;) {
    const ParagraphEnd paragraph =
        FindParagraphEnd(text, start, carriageReturns);
    // Must come before strlen, which stops at this NUL. Of "\r\n" only the "\r" is overwritten;
    // the next start skips the "\n".
    if (paragraph.next != std::string::npos) text[paragraph.end] = '\0';
    const char* line = text.c_str() + start;
    // SDL_ttf itself stops at a NUL, which so ends what is drawn of a line.
    const std::size_t length = std::strlen(line);
    // A line that cannot be measured takes the height of the line before it, or 10 when it is the
    // first.
    const LineSize size = here.Size(line, line + length, lastHeight);

    AddLine(start, length, start, size.width, size.height);
    if (paragraph.next == std::string::npos) break;
    start = paragraph.next;
  }
}

LineSet SplitAtNewlines(std::string text, const Measurer& measure,
                        long long step, bool carriageReturns) {
  LineSet lineSet = LineSet::MeasuredBy(measure, step);
  lineSet.text = std::move(text);
  lineSet.SplitOwnText(measure, carriageReturns);
  return lineSet;
}

}  // namespace wordblit::detail

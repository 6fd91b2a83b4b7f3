/*
 * Lays strings out in a font and decides whether they fit a box. MeasureFit records the line, page
 * and size figures and the words broken across lines; Judge then applies the allowances and sets
 * the verdict, so it has to run second. The search for a size repeats both for every string at
 * each point size, going down until all of them pass.
 */
#include "fit_check.h"

#include <algorithm>

#include "text/unicode/unicode.h"
#include "text/wordblit_layout.h"

namespace wordblit_fit {

namespace {

// Lets a unique_ptr own the layout, so that it is freed on every way out of a function.
struct LayoutFreer {
  void operator()(WordblitLayout* layout) const { FreeWordblitLayout(layout); }
};
using LayoutPtr = std::unique_ptr<WordblitLayout, LayoutFreer>;

// The text goes in with its length, so it need not end at a NUL. The result is null when the
// library refuses it.
LayoutPtr Lay(TTF_Font* font, const std::string& text, int width, int spacing,
              bool breakUnicode) {
  return LayoutPtr(CreateWordblitLayoutN(
      font, text.data(), text.size(),
      WB_UTF8 | (breakUnicode ? WB_BREAK_UNICODE : 0), width, spacing));
}

// Whether Unicode's rule lets a line break before text[at]: at a place
// the library's own breaking finds in at's paragraph.
bool UnicodeBreakAt(const std::string& text, std::size_t at) {
  // `at` must be at least 1, or at - 1 wraps round. RunsOn ensures it, as the line before `at` has
  // at least one byte.
  const std::size_t start = text.find_last_of("\r\n", at - 1);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  wordblit::detail::BreakOpportunities breaks;
  breaks.Find(text.data() + begin, end - begin, true, nullptr);
  const std::vector<std::size_t>& places = breaks.At();
  // The places count from the paragraph's start, since Find was given only that piece: with begin
  // 10 and at 14, the place looked for is 4. The binary search needs them in ascending order.
  return std::binary_search(places.begin(), places.end(), at - begin);
}

// A line the library does not return is left out, so the count in Fit is of the lines actually
// read.
std::vector<WordblitLine> LinesOf(const WordblitLayout* layout) {
  std::vector<WordblitLine> lines;
  const int count = GetWordblitLayoutSize(layout, nullptr, nullptr);
  for (int i = 0; i < count; ++i) {
    WordblitLine line;
    if (GetWordblitLine(layout, i, &line) == 0) lines.push_back(line);
  }
  return lines;
}

// Whether `next` goes on with the characters `line` ends with: nothing
// between them, no space or line end, so that a word runs across (under
// Unicode's rule, nor a place where a line may break).
bool RunsOn(const std::string& text, const WordblitLine& line,
            const WordblitLine& next, bool breakUnicode) {
  // Bytes dropped between the lines leave a gap: a line at 0 of 5 bytes followed by one at 6 does
  // not run on, but one at 5 does. The empty-line test comes first and also guards UnicodeBreakAt.
  return line.bytes > 0 && line.first + line.bytes == next.first &&
         !(breakUnicode && UnicodeBreakAt(text, next.first));
}

// The words broken across lines. A broken word starts its first line and
// ends at the first space of its last, or with that line.
std::vector<BrokenWord> FindBrokenWords(TTF_Font* font, const std::string& text,
                                        const std::vector<WordblitLine>& lines,
                                        bool breakUnicode) {
  std::vector<BrokenWord> words;
  const auto runsOn = [&](size_t i) {
    return RunsOn(text, lines[i], lines[i + 1], breakUnicode);
  };
  // The inner loop moves i to the word's last line, so a word over three lines is reported once,
  // not twice.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!runsOn(i)) continue;
    const size_t start = lines[i].first;
    while (i + 1 < lines.size() && runsOn(i)) ++i;
    // Without a space find gives npos, and the minimum falls back to the line's end.
    const size_t end = std::min(text.find(' ', lines[i].first),
                                lines[i].first + lines[i].bytes);
    BrokenWord word;
    word.text = text.substr(start, end - start);
    // Laid out again by itself to learn its unbroken width. If that fails, the word is still
    // reported, with its width left as constructed.
    const LayoutPtr alone = Lay(font, word.text, 0, 0, breakUnicode);
    WordblitLine line;
    if (alone && GetWordblitLine(alone.get(), 0, &line) == 0)
      word.width = line.w;
    words.push_back(word);
  }
  return words;
}

// Stops at the first string that fails. A string that cannot be laid out counts as not fitting and
// its message is dropped; an empty list fits.
bool AllFit(TTF_Font* font, const std::vector<FitString>& strings,
            const FitBox& box, const Allowances& allow) {
  for (const FitString& string : strings) {
    Fit fit;
    std::string refused;
    if (!MeasureFit(font, string.text, box, &fit, &refused)) return false;
    Judge(box, allow, &fit);
    if (!fit.fits) return false;
  }
  return true;
}

}  // namespace

// Null on failure, with the path, size and library message in *error.
FontPtr OpenFont(const std::string& path, int pointSize, std::string* error) {
  FontPtr font(TTF_OpenFont(path.c_str(), pointSize));
  if (!font) {
    *error = "cannot open the font " + path + " at " +
             std::to_string(pointSize) + " pt: " + TTF_GetError();
  }
  return font;
}

bool MeasureFit(TTF_Font* font, const std::string& text, const FitBox& box,
                Fit* fit, std::string* error) {
  const LayoutPtr layout =
      Lay(font, text, box.width, box.lineSpacing, box.breakUnicode);
  if (!layout) {
    *error = SDL_GetError();
    return false;
  }
  *fit = Fit();
  // The lines' byte ranges index into text, so FindBrokenWords must get the same text and the same
  // breaking rule as the layout.
  const std::vector<WordblitLine> lines = LinesOf(layout.get());
  fit->lines = static_cast<int>(lines.size());
  fit->pages = CountWordblitPages(layout.get(), box.height);
  for (const WordblitLine& line : lines) {
    fit->widest = std::max(fit->widest, line.w);
    fit->tallest = std::max(fit->tallest, line.h);
  }
  // A line exactly as wide as the box still fits: in a box of 200, a widest line of 200 passes and
  // 201 does not. Height works the same way.
  fit->wide = fit->widest > box.width;
  fit->tall = fit->tallest > box.height;
  // A maxLines of 0 or less sets no limit.
  fit->manyLines = box.maxLines > 0 && fit->lines > box.maxLines;
  fit->brokenWords = FindBrokenWords(font, text, lines, box.breakUnicode);
  return true;
}

// Allowed faults are erased from *fit, not just ignored, so a later call with stricter allowances
// cannot bring them back; measure again for that.
void Judge(const FitBox& box, const Allowances& allow, Fit* fit) {
  if (allow.brokenWords) fit->brokenWords.clear();
  if (allow.missingGlyphs) fit->missing = MissingGlyphs();
  fit->fits = fit->pages <= box.pages && !fit->manyLines && !fit->wide &&
              !fit->tall && fit->brokenWords.empty() && fit->missing.empty();
}

// Sizes go down one by one, so the first that passes is the largest. Gives 0 when none from `from`
// to 1 passes, and -1 with *error set when the font does not open at a size tried.
int LargestFittingSize(const std::string& fontPath, int from,
                       const std::vector<FitString>& strings, const FitBox& box,
                       const Allowances& allow, std::string* error) {
  for (int size = from; size >= 1; --size) {
    FontPtr font = OpenFont(fontPath, size, error);
    if (!font) return -1;
    if (AllFit(font.get(), strings, box, allow)) return size;
  }
  return 0;
}

}  // namespace wordblit_fit

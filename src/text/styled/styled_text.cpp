/*
 * Checks a style, flattens its possibly overlapping spans into a list of runs over the text laid
 * out, and marks the fonts that text needs. Make drives it: once the style passes, the plain
 * settings are copied, the spans are mapped to laid-out offsets and cut at their ends, and the
 * pieces are merged into runs. The first run starts at 0, the starts rise, and neighbours differ
 * in style or colour; the lookup by offset depends on this. Spans are read only while Make runs,
 * but the font pointers are kept, without ownership.
 */
#include "text/styled/styled_text.h"

#include <algorithm>

#include "text/unicode/unicode.h"
#include "util/internal/error.h"

namespace wordblit::detail {
namespace {

bool Refuse(const char* caller, const char* why) {
  SetError("%s: %s", caller, why);
  return false;
}

// The checks of a style that need nothing but the style.
bool StyleValid(const char* caller, const WordblitStyle& s,
                std::size_t length) {
  if (s.spanCount < 0) return Refuse(caller, "a negative span count");
  if (s.fallbackCount < 0) return Refuse(caller, "a negative fallback count");
  if (s.spanCount > 0 && s.spans == nullptr) {
    return Refuse(caller, "no spans but a span count");
  }
  if (s.fallbackCount > 0 && s.fallbacks == nullptr) {
    return Refuse(caller, "no fallbacks but a fallback count");
  }
  for (int i = 0; i < s.fallbackCount; ++i) {
    if (s.fallbacks[i] == nullptr) {
      SetError("%s: fallback %d is no font", caller, i);
      return false;
    }
  }
  for (int i = 0; i < s.spanCount; ++i) {
    const WordblitSpan& span = s.spans[i];
    // The first test keeps the subtraction from wrapping, whereas first + bytes could overflow for
    // a huge byte count. In a text of 12 bytes, a span from 10 may have at most 2 bytes.
    if (span.first > length || span.bytes > length - span.first) {
      SetError(
          "%s: span %d (%zu bytes from %zu) lies outside the text of %zu "
          "bytes",
          caller, i, span.bytes, span.first, length);
      return false;
    }
  }
  if (s.outline < 0 || s.outline > WB_OUTLINE_MAX) {
    SetError("%s: an outline of %d pixels is outside 0 to %d", caller,
             s.outline, WB_OUTLINE_MAX);
    return false;
  }
  if (std::abs(s.shadowX) > WB_SHADOW_MAX ||
      std::abs(s.shadowY) > WB_SHADOW_MAX) {
    SetError("%s: a shadow offset of (%d, %d) is beyond %d pixels", caller,
             s.shadowX, s.shadowY, WB_SHADOW_MAX);
    return false;
  }
  return true;
}

}  // namespace

// A half-open range, [first, end). The span is borrowed from the style or the markup, so a range
// must not outlive Make's arguments.
struct SpanRange {
  std::size_t first, end;
  const WordblitSpan* span;
};

namespace {

// Every span, in the text laid out: the markup's, then the style's.
std::vector<SpanRange> RangesOf(
    const WordblitStyle& style, const std::vector<WordblitSpan>& first,
    const std::vector<utf8::Replacement>& replaced) {
  std::vector<SpanRange> ranges;
  const auto add = [&](const WordblitSpan& span) {
    // Both ends are mapped because a replacement can change the length. With one bad byte at 4
    // turned into the three bytes of U+FFFD, a span of 6 bytes from 2 becomes 2 to 10.
    ranges.push_back({utf8::SanitisedOffset(replaced, span.first),
                      utf8::SanitisedOffset(replaced, span.first + span.bytes),
                      &span});
  };
  for (const WordblitSpan& span : first) add(span);
  for (int i = 0; i < style.spanCount; ++i) add(style.spans[i]);
  return ranges;
}

// The places where a span begins or ends, in order, from 0.
std::vector<std::size_t> CutsOf(const std::vector<SpanRange>& ranges) {
  // The 0 gives a run to the text before the first span, and to a text without spans.
  std::vector<std::size_t> cuts = {0};
  for (const SpanRange& r : ranges) {
    cuts.push_back(r.first);
    cuts.push_back(r.end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

}  // namespace

std::unique_ptr<StyledText> StyledText::Make(
    const char* caller, TTF_Font* font, const WordblitStyle& style,
    const std::vector<WordblitSpan>& first, const std::string& text, bool utf8,
    bool tabular, bool hides, std::size_t length,
    const std::vector<utf8::Replacement>& replaced) {
  if (!StyleValid(caller, style, length)) return nullptr;
  std::unique_ptr<StyledText> made(new StyledText);
  made->font_ = font;
  made->fallbacks_.assign(style.fallbacks,
                          style.fallbacks + style.fallbackCount);
  made->outline_ = style.outline;
  made->outlineColor_ = style.outlineColor;
  made->shadowX_ = style.shadowX;
  made->shadowY_ = style.shadowY;
  made->shadowColor_ = style.shadowColor;
  made->tabular_ = tabular;
  made->hides_ = hides;
  made->letterSpacing_ = style.letterSpacing;
  made->MakeRuns(RangesOf(style, first, replaced), text.size());
  made->FindFontsUsed(text, utf8);
  return made;
}

int StyledText::ColourIndexOf(SDL_Color c) {
  const auto same = [&](const SDL_Color& k) {
    return k.r == c.r && k.g == c.g && k.b == c.b;
  };
  const auto found = std::find_if(colours_.begin(), colours_.end(), same);
  // Taken before push_back, which may invalidate `found`. For a new colour this is the old size,
  // the very place the colour then gets.
  const int index = static_cast<int>(found - colours_.begin());
  if (found == colours_.end()) colours_.push_back({c.r, c.g, c.b, 0});
  return index;
}

// Runs from every place a span begins or ends: each run's colour is the
// last covering span's that sets one, its style all covering spans'.
void StyledText::MakeRuns(const std::vector<SpanRange>& ranges,
                          std::size_t textSize) {
  for (const std::size_t cut : CutsOf(ranges)) {
    if (cut > textSize) break;
    int styleBits = 0;
    const WordblitSpan* coloured = nullptr;
    for (const SpanRange& r : ranges) {
      // The end is exclusive, so a span of no bytes covers nothing.
      if (r.first > cut || cut >= r.end) continue;
      styleBits |= r.span->style;
      // Later ranges overwrite earlier ones, so the style's spans win over the markup's. A span
      // that keeps the colour adds its style bits alone: red over 0 to 10 with such a bold span
      // over 4 to 6 gives runs at 0 (red), 4 (red, bold) and 6 (red).
      if (r.span->keepColor == 0) coloured = r.span;
    }
    const int colour = coloured != nullptr ? ColourIndexOf(coloured->fg) : -1;
    // A cut that changes neither style nor colour extends the run before it.
    if (!runs_.empty() && runs_.back().style == styleBits &&
        runs_.back().colour == colour) {
      continue;
    }
    runs_.push_back({cut, styleBits, colour});
  }
  oneStyle_ = std::all_of(runs_.begin(), runs_.end(), [&](const StyleRun& r) {
    return r.style == runs_.front().style;
  });
}

// The fonts the text uses: the font, and each fallback that draws a
// character the fonts before it do not provide.
void StyledText::FindFontsUsed(const std::string& text, bool utf8) {
  used_.assign(FontCount(), false);
  used_[0] = true;
  if (fallbacks_.empty()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const std::size_t n = utf8 ? utf8::SequenceLength(*p) : 1;
    // Sanitised UTF-8 has U+FFFD in place of characters above U+FFFF, so the cast to 16 bits loses
    // nothing.
    const Uint16 ch = static_cast<Uint16>(utf8 ? utf8::Decode(p, n) : *p);
    p += n;
    if (TTF_GlyphIsProvided(font_, ch) != 0) continue;
    // The first fallback in order wins. A character that no font provides marks none.
    for (int k = 1; k < FontCount(); ++k) {
      if (TTF_GlyphIsProvided(Font(k), ch) != 0) {
        used_[k] = true;
        break;
      }
    }
  }
}

std::size_t StyledText::RunFrom(std::size_t offset, std::size_t hint) const {
  std::size_t i = hint < runs_.size() ? hint : 0;
  // A hint past the offset means the walk went back, so the search restarts at run 0, which starts
  // at 0 and so fits any offset. With starts 0, 4 and 6, offset 5 and hint 2 give run 1.
  if (runs_[i].start > offset) i = 0;
  while (i + 1 < runs_.size() && runs_[i + 1].start <= offset) ++i;
  return i;
}

// The outline widens all four sides, the shadow just the side it falls on: an outline of 2 with
// shadowX -3 gives 5 on the left and 2 on the right.
int StyledText::MarginLeft() const { return outline_ + std::max(0, -shadowX_); }
int StyledText::MarginTop() const { return outline_ + std::max(0, -shadowY_); }
int StyledText::MarginRight() const { return outline_ + std::max(0, shadowX_); }
int StyledText::MarginBottom() const {
  return outline_ + std::max(0, shadowY_);
}

}  // namespace wordblit::detail

// Styled layouts (text/wordblit_style.h) against plain ones: colour runs,
// bold and italic runs, an outline, a drop shadow, and characters drawn
// from a fallback font, each against the same text without them.
//
// Every call draws in blit mode at (kAtX, kAtY) onto the window of a small
// game, a 320 x 240 R5G6B5 surface (NewWindow), opaque solid white on blue.
// Each case runs two ways:
//   <case>/layout_draw: a call lays the text out, draws it and frees the
//     layout, as a program does every frame its text changes (a score, a
//     chat line, a translated menu);
//   <case>/draw: both layouts made before timing; a call draws one.
// The pairs run by turns (by_turns.h), each side's calls a turn set by
// timing them, and the ratio is per call. Before timing each case checks
// that its two sides draw what they should (see the cases).
//
// Each case also runs blended on a transparent background (WB_BLENDED |
// WB_TRANSPARENT_BG) onto the 32-bit screen, both layouts made before
// timing, as BM_StyledBlended/<case>/draw; checked: both sides draw, and
// differently. style_fade_bench.cpp holds the fades and the dialogue box.
//
// Names: BM_Styled/<case>/<way>, counters beside ratio, ours_us and
// theirs_us: lines and plain_lines, the two layouts' counts of lines.
// Cases, ours against theirs:
//   colour_spans: SampleParagraph's words for 10 lines wrapped at
//     kWrapWidth, with 20 spans of four colours, against the plain layout of it
//     (CreateWordblitLayoutN); checked: the same lines and ink, each inked
//     pixel the text's colour or a span's, and every span colour drawn;
//   bold_italic: the same text with the same 20 spans setting bold and
//     italic in turn (the colour kept), against the plain layout; checked:
//     it draws, and differently from the plain text;
//   outline: the same text with a 1-pixel black outline, against the plain
//     layout; checked: the same lines, the plain text's ink where the
//     outline puts it (one pixel right and down), and outline pixels;
//   shadow: the same text with a grey drop shadow 2 pixels right and down,
//     against the plain layout; checked: the same lines, the plain text's
//     ink in its place, and shadow pixels;
//   fallback: a line of SampleText, UTF-8, with five of its letters
//     replaced by characters the test font lacks and DejaVu Sans has,
//     against the line as it is; both laid out with the same style, DejaVu
//     Sans its fallback, so that what is timed is the five characters;
//     checked: the font lacks each of the five and the fallback has it, the
//     line as it is has only characters of the font, and each of the five
//     draws ink where its carets say and differently from the font's own
//     missing glyph. Skipped when DejaVu Sans is not installed.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "by_turns.h"
#include "gfx/display.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_box.h"
#include "text/wordblit_layout.h"
#include "text/wordblit_style.h"

using wordblit::detail::SurfacePtr;

namespace {

const SDL_Color kFg = {255, 255, 255, 0};  // white on blue, as in the demo
const SDL_Color kBg = {0, 0, 255, 0};
const SDL_Color kPaint = {40, 40, 40, 0};  // the window around the block
const SDL_Color kSpanColours[] = {
    {255, 0, 0, 0}, {255, 255, 0, 0}, {0, 255, 0, 0}, {255, 0, 255, 0}};
const SDL_Color kOutline = {0, 0, 0, 0};
const SDL_Color kShadow = {128, 128, 128, 0};

// Where every block is drawn on the window.
constexpr int kAtX = 10, kAtY = 10;

// The wrap width of the paragraph, as in box_bench.cpp.
constexpr int kWrapWidth = 200;

constexpr int kSpans = 20;
constexpr int kFallbackCharacters = 5;

const char* const kFallbackFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Characters Liberation Sans lacks (none is in WGL4) and DejaVu Sans has;
// the fallback case takes the first five that the two fonts at hand agree
// on.
const Uint16 kCandidates[] = {0x2605, 0x2713, 0x2318, 0x26A0, 0x2602,
                              0x2708, 0x260E, 0x2709, 0x2744, 0x2620};

// The fallback font at 12 points, opened on first use and kept open; null
// when it is not installed.
TTF_Font* FallbackFont() {
  static TTF_Font* font = TTF_OpenFont(kFallbackFont, 12);
  return font;
}

// A character as UTF-8 (it lies in the Basic Multilingual Plane).
std::string Utf8(Uint16 ch) {
  std::string out;
  wordblit::detail::utf8::Append(out, ch);
  return out;
}

Uint32 Pixel(SDL_Surface* surface, SDL_Color c) {
  return SDL_MapRGB(surface->format, c.r, c.g, c.b);
}

// The layout of `text`: styled when `style` is given, else plain.
LayoutPtr LayOut(const std::string& text, const WordblitStyle* style, int flags,
                 int wrap) {
  if (style == nullptr) {
    return LayoutPtr(CreateWordblitLayoutN(BenchFont(), text.data(),
                                           text.size(), flags, wrap, 0));
  }
  return LayoutPtr(CreateWordblitLayoutStyledN(
      BenchFont(), text.data(), text.size(), flags, wrap, 0, style));
}

// Draws the layout at (kAtX, kAtY) onto `window`; false when nothing was
// drawn.
bool DrawAt(SDL_Surface* window, const WordblitLayout* layout) {
  SDL_Rect location = MakeRect(kAtX, kAtY, 0, 0);
  DrawWordblitLayout(window, layout, nullptr, &location, kFg, kBg);
  return location.w > 0;
}

// A new window filled with kPaint and the layout drawn on it; null when
// nothing was drawn.
SurfacePtr Drawn(const WordblitLayout* layout) {
  SurfacePtr window = NewWindow();
  if (!window) return window;
  SDL_FillRect(window.get(), nullptr, Pixel(window.get(), kPaint));
  if (!DrawAt(window.get(), layout)) return nullptr;
  return window;
}

// True when the two layouts, each drawn at (kAtX, kAtY) on a copy of
// `screen` filled with kPaint, both draw, and differently.
bool DrawnDiffer(SDL_Surface* screen, const WordblitLayout* a,
                 const WordblitLayout* b) {
  const SDL_PixelFormat* f = screen->format;
  SurfacePtr one(SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h,
                                      f->BitsPerPixel, f->Rmask, f->Gmask,
                                      f->Bmask, f->Amask));
  SurfacePtr two(SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h,
                                      f->BitsPerPixel, f->Rmask, f->Gmask,
                                      f->Bmask, f->Amask));
  if (!one || !two) return false;
  SDL_FillRect(one.get(), nullptr, Pixel(one.get(), kPaint));
  SDL_FillRect(two.get(), nullptr, Pixel(two.get(), kPaint));
  return DrawAt(one.get(), a) && DrawAt(two.get(), b) &&
         !SamePixels(one.get(), two.get());
}

// How many pixels of the window have the value.
int Count(SDL_Surface* window, Uint32 value) {
  int n = 0;
  for (int y = 0; y < window->h; ++y) {
    for (int x = 0; x < window->w; ++x) n += PixelAt(window, x, y) == value;
  }
  return n;
}

// True when the pixels of `a` of value `va` are those of `b` of value `vb`
// moved by (dx, dy), over the window.
bool SameInk(SDL_Surface* a, Uint32 va, SDL_Surface* b, Uint32 vb, int dx,
             int dy) {
  for (int y = 0; y < b->h; ++y) {
    for (int x = 0; x < b->w; ++x) {
      const int ax = x + dx, ay = y + dy;
      const bool inB = PixelAt(b, x, y) == vb;
      const bool inA = ax >= 0 && ay >= 0 && ax < a->w && ay < a->h &&
                       PixelAt(a, ax, ay) == va;
      if (inA != inB) return false;
    }
  }
  return true;
}

// True when the two layouts hold the same lines of the same text, line i
// of `a` moved by (dx, dy) from line i of `b`.
bool SameLines(const WordblitLayout* a, const WordblitLayout* b, int dx,
               int dy) {
  const int lines = GetWordblitLayoutSize(a, nullptr, nullptr);
  if (lines < 1 || lines != GetWordblitLayoutSize(b, nullptr, nullptr)) {
    return false;
  }
  for (int i = 0; i < lines; ++i) {
    WordblitLine la, lb;
    GetWordblitLine(a, i, &la);
    GetWordblitLine(b, i, &lb);
    if (la.first != lb.first || la.bytes != lb.bytes || la.x != lb.x + dx ||
        la.y != lb.y + dy) {
      return false;
    }
  }
  return true;
}

// A case: our text and style, theirs, and the check of the two layouts
// (null when they draw what they should, else why not).
struct Case {
  std::string ours, theirs;
  std::vector<WordblitSpan> spans;
  std::vector<TTF_Font*> fallbacks;
  WordblitStyle style = {};
  bool theirsStyled = false;  // theirs laid out with the same style
  int flags = 0;
  int wrap = kWrapWidth;
  const char* unavailable = nullptr;  // why the case cannot run here
  std::function<const char*(const Case&, const WordblitLayout* ours,
                            const WordblitLayout* theirs)>
      check;
};

// The paragraph of the styled cases, with kSpans spans over it, evenly
// spread, each half as long as the gap from one to the next.
Case Paragraph(int spanStyle, bool keepColor) {
  Case c;
  c.ours = c.theirs = SampleParagraph(ParagraphWords(10));
  const std::size_t length = c.ours.size();
  for (int k = 0; k < kSpans; ++k) {
    const WordblitSpan span = {length * k / kSpans, length / (2 * kSpans),
                               kSpanColours[k % 4],
                               spanStyle == 0 ? 0
                               : k % 2 == 0   ? TTF_STYLE_BOLD
                                              : TTF_STYLE_ITALIC,
                               keepColor ? 1 : 0};
    c.spans.push_back(span);
  }
  return c;
}

Case ColourSpans() {
  Case c = Paragraph(0, false);
  c.check = [](const Case&, const WordblitLayout* ours,
               const WordblitLayout* theirs) -> const char* {
    if (!SameLines(ours, theirs, 0, 0)) return "the spans moved the lines";
    const SurfacePtr a = Drawn(ours), b = Drawn(theirs);
    if (!a || !b) return "nothing was drawn";
    const Uint32 fg = Pixel(a.get(), kFg), bg = Pixel(a.get(), kBg);
    const Uint32 paint = Pixel(a.get(), kPaint);
    for (int y = 0; y < a->h; ++y) {
      for (int x = 0; x < a->w; ++x) {
        const Uint32 pa = PixelAt(a.get(), x, y), pb = PixelAt(b.get(), x, y);
        if ((pa == bg) != (pb == bg) || (pa == paint) != (pb == paint)) {
          return "the spans changed the ink";
        }
        if (pb != fg) continue;
        bool known = pa == fg;
        for (const SDL_Color& span : kSpanColours) {
          known = known || pa == Pixel(a.get(), span);
        }
        if (!known) return "a glyph drawn in no colour of the text";
      }
    }
    for (const SDL_Color& span : kSpanColours) {
      if (Count(a.get(), Pixel(a.get(), span)) == 0) {
        return "a span colour is not drawn";
      }
    }
    return nullptr;
  };
  return c;
}

Case BoldItalic() {
  Case c = Paragraph(1, true);
  c.check = [](const Case&, const WordblitLayout* ours,
               const WordblitLayout* theirs) -> const char* {
    const SurfacePtr a = Drawn(ours), b = Drawn(theirs);
    if (!a || !b) return "nothing was drawn";
    if (Count(a.get(), Pixel(a.get(), kFg)) == 0) return "no glyph drawn";
    if (SamePixels(a.get(), b.get())) return "the styles changed nothing";
    return nullptr;
  };
  return c;
}

// Checks a layer under the text: the same lines moved by (d, d), the plain
// text's ink moved as far, and pixels of the layer's colour.
const char* CheckLayer(const WordblitLayout* ours, const WordblitLayout* theirs,
                       int d, SDL_Color layer) {
  if (!SameLines(ours, theirs, d, d)) return "the lines moved";
  const SurfacePtr a = Drawn(ours), b = Drawn(theirs);
  if (!a || !b) return "nothing was drawn";
  const Uint32 fg = Pixel(a.get(), kFg);
  if (!SameInk(a.get(), fg, b.get(), fg, d, d)) return "the text's ink moved";
  if (Count(a.get(), Pixel(a.get(), layer)) == 0) return "no layer drawn";
  return nullptr;
}

Case Outline() {
  Case c = Paragraph(0, false);
  c.spans.clear();
  c.style.outline = 1;
  c.style.outlineColor = kOutline;
  c.check = [](const Case&, const WordblitLayout* ours,
               const WordblitLayout* theirs) {
    return CheckLayer(ours, theirs, 1, kOutline);
  };
  return c;
}

Case Shadow() {
  Case c = Paragraph(0, false);
  c.spans.clear();
  c.style.shadowX = c.style.shadowY = 2;
  c.style.shadowColor = kShadow;
  c.check = [](const Case&, const WordblitLayout* ours,
               const WordblitLayout* theirs) {
    return CheckLayer(ours, theirs, 0, kShadow);
  };
  return c;
}

Case Fallback() {
  Case c;
  TTF_Font* fallback = FallbackFont();
  if (fallback == nullptr) {
    c.unavailable = "DejaVu Sans is not installed";
    return c;
  }
  std::vector<Uint16> chosen;
  for (const Uint16 ch : kCandidates) {
    if (chosen.size() < kFallbackCharacters &&
        !TTF_GlyphIsProvided(BenchFont(), ch) &&
        TTF_GlyphIsProvided(fallback, ch)) {
      chosen.push_back(ch);
    }
  }
  if (chosen.size() < kFallbackCharacters) {
    c.unavailable = "too few characters only the fallback has";
    return c;
  }
  // "The quick brown fox jumps over the lazy dog.", five of its letters
  // replaced.
  c.theirs = SplitLines(SampleText(3))[2];
  for (std::size_t i = 0, k = 0; i < c.theirs.size(); ++i) {
    const std::size_t at = c.theirs.size() * (2 * k + 1) / 10;
    if (k < chosen.size() && i == at) {
      c.ours += Utf8(chosen[k++]);
    } else {
      c.ours += c.theirs[i];
    }
  }
  c.fallbacks = {fallback};
  c.theirsStyled = true;
  c.flags = WB_UTF8;
  c.wrap = 0;
  c.check = [chosen](const Case& c, const WordblitLayout* ours,
                     const WordblitLayout* theirs) -> const char* {
    for (const char ch : c.theirs) {
      if (!TTF_GlyphIsProvided(BenchFont(), static_cast<unsigned char>(ch))) {
        return "the line without fallbacks needs one";
      }
    }
    if (GetWordblitLayoutSize(ours, nullptr, nullptr) != 1 ||
        GetWordblitLayoutSize(theirs, nullptr, nullptr) != 1) {
      return "a line is not one line";
    }
    const SurfacePtr a = Drawn(ours);
    const LayoutPtr missing = LayOut(c.ours, nullptr, c.flags, c.wrap);
    const SurfacePtr m = missing ? Drawn(missing.get()) : nullptr;
    if (!a || !m || !Drawn(theirs)) return "nothing was drawn";
    if (SamePixels(a.get(), m.get())) return "the fallback draws nothing";
    // Each fallback character inks the columns between its carets.
    const Uint32 fg = Pixel(a.get(), kFg);
    std::size_t at = 0;
    for (const Uint16 ch : chosen) {
      at = c.ours.find(Utf8(ch), at);
      SDL_Rect before, after;
      GetWordblitCaret(ours, at, &before);
      GetWordblitCaret(ours, at + Utf8(ch).size(), &after);
      int inked = 0;
      for (int x = before.x; x < after.x; ++x) {
        for (int y = before.y; y < before.y + before.h; ++y) {
          inked += PixelAt(a.get(), kAtX + x, kAtY + y) == fg;
        }
      }
      if (inked == 0) return "a fallback character has no ink";
      ++at;
    }
    return nullptr;
  };
  return c;
}

void BM_Styled(benchmark::State& state, Case (*make)(), bool layoutEachCall) {
  Case c = make();
  if (c.unavailable != nullptr) return state.SkipWithError(c.unavailable);
  c.style.spans = c.spans.data();
  c.style.spanCount = static_cast<int>(c.spans.size());
  c.style.fallbacks = c.fallbacks.data();
  c.style.fallbackCount = static_cast<int>(c.fallbacks.size());
  const WordblitStyle* theirsStyle = c.theirsStyled ? &c.style : nullptr;
  const LayoutPtr ours = LayOut(c.ours, &c.style, c.flags, c.wrap);
  const LayoutPtr theirs = LayOut(c.theirs, theirsStyle, c.flags, c.wrap);
  if (!ours || !theirs) return state.SkipWithError("no layout was made");
  state.counters["lines"] = GetWordblitLayoutSize(ours.get(), nullptr, nullptr);
  state.counters["plain_lines"] =
      GetWordblitLayoutSize(theirs.get(), nullptr, nullptr);
  if (const char* wrong = c.check(c, ours.get(), theirs.get())) {
    return state.SkipWithError(wrong);
  }
  const SurfacePtr window = NewWindow();
  if (!window) return state.SkipWithError("SDL made no surface");
  SDL_Surface* dest = window.get();
  const auto side = [&c, dest, layoutEachCall](const std::string& text,
                                               const WordblitStyle* style,
                                               const WordblitLayout* made) {
    return [&c, &text, style, made, dest, layoutEachCall] {
      if (!layoutEachCall) return DrawAt(dest, made);
      const LayoutPtr laid = LayOut(text, style, c.flags, c.wrap);
      return laid && DrawAt(dest, laid.get());
    };
  };
  PerCallByTurns(state, MakeSide(side(c.ours, &c.style, ours.get()), 1),
                 MakeSide(side(c.theirs, theirsStyle, theirs.get()), 1),
                 "a call failed");
}

// The same case drawn with WB_BLENDED | WB_TRANSPARENT_BG onto the 32-bit
// screen (BenchScreen), or with `sixteen` onto the 16-bit window, both
// layouts made before timing; checked: both sides draw, and differently.
void BM_StyledBlended(benchmark::State& state, Case (*make)(), bool sixteen) {
  Case c = make();
  if (c.unavailable != nullptr) return state.SkipWithError(c.unavailable);
  c.flags |= WB_BLENDED | WB_TRANSPARENT_BG;
  c.style.spans = c.spans.data();
  c.style.spanCount = static_cast<int>(c.spans.size());
  c.style.fallbacks = c.fallbacks.data();
  c.style.fallbackCount = static_cast<int>(c.fallbacks.size());
  const LayoutPtr ours = LayOut(c.ours, &c.style, c.flags, c.wrap);
  const LayoutPtr theirs =
      LayOut(c.theirs, c.theirsStyled ? &c.style : nullptr, c.flags, c.wrap);
  if (!ours || !theirs) return state.SkipWithError("no layout was made");
  const SurfacePtr window = sixteen ? NewWindow() : nullptr;
  SDL_Surface* screen = sixteen ? window.get() : BenchScreen();
  if (screen == nullptr) return state.SkipWithError("no window");
  if (!DrawnDiffer(screen, ours.get(), theirs.get())) {
    return state.SkipWithError("the two sides draw the same or nothing");
  }
  PerCallByTurns(state, MakeSide([&] { return DrawAt(screen, ours.get()); }, 1),
                 MakeSide([&] { return DrawAt(screen, theirs.get()); }, 1),
                 "a call failed");
}

// Registers each case both ways, as BM_Styled/<case>/<way>, and blended on
// a transparent background, as BM_StyledBlended/<case>/draw (32-bit) and
// BM_StyledBlended16/<case>/draw.
const bool kRegistered = [] {
  const struct {
    const char* name;
    Case (*make)();
  } cases[] = {{"colour_spans", ColourSpans},
               {"bold_italic", BoldItalic},
               {"outline", Outline},
               {"shadow", Shadow},
               {"fallback", Fallback}};
  for (const auto& c : cases) {
    for (const bool layoutEachCall : {true, false}) {
      const std::string name = std::string("BM_Styled/") + c.name +
                               (layoutEachCall ? "/layout_draw" : "/draw");
      benchmark::RegisterBenchmark(name.c_str(), BM_Styled, c.make,
                                   layoutEachCall)
          ->Unit(benchmark::kMicrosecond);
    }
    for (const bool sixteen : {false, true}) {
      const std::string blended =
          std::string(sixteen ? "BM_StyledBlended16/" : "BM_StyledBlended/") +
          c.name + "/draw";
      benchmark::RegisterBenchmark(blended.c_str(), BM_StyledBlended, c.make,
                                   sixteen)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace

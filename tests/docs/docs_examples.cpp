// The docs_examples test: every C++ and C example of README.md and docs/*.md
// is built and run as it is written, and what its comment says it does is
// checked where that is cheap.
//
// extract_examples.sh turns the pages' ```c++ and ```c blocks into one
// function each (the fenced lines as they are, after DOCS_PRELUDE, which
// declares the names an example may use without declaring them: screen,
// font, score, lives, shipSprite, rockSprite, x, y, rx, ry, picture). A
// page marks a block with an HTML comment on the line before its fence:
//
//   <!-- example: NAME -->          run it, then check it with NAME below
//   <!-- example: declarations -->  skip it: it only declares
//
// An unmarked block is run with the checks every example gets. The sources
// are built with -Werror when the test runs (docs_examples_build), so an
// example that no longer compiles, or draws a warning, fails it.
//
// Each example runs on SDL's dummy video driver, on a black 640 x 480 x 32
// screen with the test font at 12 points. Spies (docs_world.h) stand in for
// the calls it makes and note them; every example must then have freed each
// block the library handed it, each cache and each layout it made, have
// told each cache to forget a font before closing it, and have had every
// call draw (a blit that drew something, a block created, a cached call
// that drew, a measure of at least one line, a layout made and drawn). The
// named checks below look at the screen and the notes; what they expect
// comes from bare SDL and SDL_ttf calls or from the rules the headers
// document. A check that no example names, and a name that no check has,
// fail the test too.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "docs_world.h"

namespace {

const int kFontPoints = 12;
const int kScreenWidth = 640;
const int kScreenHeight = 480;

// A printer's call as a spy saw it: its arguments, location after the
// call, and what it gave back.
struct Call {
  std::string function;
  long order = 0;  // calls and measures, counted together
  SDL_Surface* dest = nullptr;
  TTF_Font* font = nullptr;
  std::string text;
  SDL_Rect location = {0, 0, 0, 0};
  bool hasLocation = false;
  SDL_Color fg = {0, 0, 0, 0};
  SDL_Color bg = {0, 0, 0, 0};
  int flags = 0;
  int wrapWidth = 0;
  int lineSpacing = 0;
  SDL_Surface* result = nullptr;  // created block
  bool drew = false;
  int lines = 0;  // for measures
  int w = 0;
  int h = 0;
  WordblitCache* cache = nullptr;  // for cached calls
};

// A surface the library handed out: itself, and a copy of it as it came
// (pixels only, its colour key noted apart).
struct Created {
  SDL_Surface* block = nullptr;
  SDL_Surface* copy = nullptr;
  bool keyed = false;
  Uint32 key = 0;
  bool freed = false;  // by the example
};

struct CacheUse {
  WordblitCache* cache = nullptr;
  std::set<TTF_Font*> fonts;  // fonts it may keep blocks of
  bool freed = false;
  WordblitCacheStats last = {};  // when it was freed
};

// A layout an example made: how, and what the layout said of itself.
struct LayoutUse {
  WordblitLayout* layout = nullptr;
  std::string function;
  TTF_Font* font = nullptr;
  std::string given;  // the text or the markup, as given
  int flags = 0;
  int wrapWidth = 0;
  int lineSpacing = 0;
  bool markup = false;
  bool styled = false;       // made with a style...
  WordblitStyle style = {};  // ...whose spans and fallbacks are not kept
  std::string text;          // GetWordblitLayoutText
  std::vector<WordblitLine> lines;
  bool freed = false;
};

// An edit field an example made, its draws and its text at the last one.
struct FieldUse {
  WordblitField* field = nullptr;
  int width = 0;
  int draws = 0;
  bool onScreen = true;  // every draw onto the screen
  std::string text;
  SDL_Rect location = {0, 0, 0, 0};
  bool freed = false;
};

// A DrawWordblitLayout call, as LayoutUse is for the creators.
struct LayoutDraw {
  long order = 0;
  int frame = 0;  // of the game loop, from 1: the Flip it comes before
  const WordblitLayout* layout = nullptr;
  bool hasView = false;
  WordblitView view = {0, 0, 0, 0};
  SDL_Surface* dest = nullptr;
  bool hasLocation = false;
  SDL_Rect requested = {0, 0, 0, 0};  // location as given
  SDL_Rect location = {0, 0, 0, 0};   // location after the call
  SDL_Rect clip = {0, 0, 0, 0};       // dest's clip rectangle
  SDL_Color fg = {0, 0, 0, 0};
  SDL_Color bg = {0, 0, 0, 0};
  SDL_Surface* before = nullptr;  // the screen before it, when kept
};

// What the spies saw during one run of an example, and what the world does
// for it.
struct Trace {
  long calls = 0;
  std::vector<Call> draws;     // Wordblit, WordblitBox, WordblitCached (N)
  std::vector<Call> measures;  // MeasureWordblitBox (N)
  std::vector<Created> created;
  std::vector<CacheUse> caches;
  std::vector<LayoutUse> layouts;
  std::vector<LayoutDraw> layoutDraws;
  std::vector<std::string> problems;
  int frames = 0;
  int explosions = 0;
  // The world: SDL_QUIT comes after frame quitFrame, a key press after each
  // of keyFrames; the screen after frame shotFrame is kept in shot, and the
  // screen before each layout is drawn onto it in that frame, or in every
  // frame with keepBefore.
  int quitFrame = 5;
  std::set<int> keyFrames;
  int shotFrame = 0;
  SDL_Surface* shot = nullptr;
  bool keepBefore = false;
  // The screen as each SDL_UpdateRects of it showed it, with keepUpdates.
  bool keepUpdates = false;
  std::vector<SDL_Surface*> updates;
  // Characters typed after a frame (8 is Backspace, 13 Enter), as SDL 1.2
  // gives them with Unicode on; and the edit fields made.
  std::map<int, std::vector<Uint16>> typed;
  std::vector<FieldUse> fields;
};

DocsWorld world;
Trace trace;
const DocsExample* current = nullptr;
int failures = 0;

// Reports a failure of the current example, at its page and line.
void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Fail(const char* format, ...) {
  std::fprintf(stderr, "%s:%d: ", current->page, current->line);
  if (current->check[0] != '\0') {
    std::fprintf(stderr, "(%s) ", current->check);
  }
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  ++failures;
}

std::string Describe(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
std::string Describe(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

CacheUse* FindCache(WordblitCache* cache) {
  for (CacheUse& use : trace.caches) {
    if (use.cache == cache && !use.freed) return &use;
  }
  return nullptr;
}

void NoteCreated(SDL_Surface* block) {
  if (block == nullptr) return;
  Created created;
  created.block = block;
  created.keyed = (block->flags & SDL_SRCCOLORKEY) != 0;
  created.key = block->format->colorkey;
  // The pixels as they came, without the colour key or alpha.
  created.copy = SDL_ConvertSurface(block, block->format, SDL_SWSURFACE);
  if (created.copy == nullptr) {
    trace.problems.push_back(
        Describe("cannot copy a created block: %s", SDL_GetError()));
  }
  trace.created.push_back(created);
}

// Notes a printer's call made in blit mode (dest) or create mode.
void NoteDraw(Call call) {
  call.order = ++trace.calls;
  if (call.dest == nullptr) {
    call.drew = call.result != nullptr;
    NoteCreated(call.result);
  } else if (call.function.rfind("WordblitCached", 0) != 0) {
    call.drew =
        !call.hasLocation || (call.location.w > 0 && call.location.h > 0);
  }
  if (!call.drew) {
    trace.problems.push_back(Describe("%s(\"%s\") drew nothing: %s",
                                      call.function.c_str(), call.text.c_str(),
                                      SDL_GetError()));
  }
  trace.draws.push_back(std::move(call));
}

Call MakeCall(const char* function, SDL_Surface* dest, TTF_Font* font,
              std::string text, const SDL_Rect* location, SDL_Color fg,
              SDL_Color bg, int flags, int wrapWidth, int lineSpacing) {
  Call call;
  call.function = function;
  call.dest = dest;
  call.font = font;
  call.text = std::move(text);
  call.hasLocation = location != nullptr;
  if (location != nullptr) call.location = *location;
  call.fg = fg;
  call.bg = bg;
  call.flags = flags;
  call.wrapWidth = wrapWidth;
  call.lineSpacing = lineSpacing;
  return call;
}

void NoteMeasure(const char* function, const std::string& text, int flags,
                 int wrapWidth, int lineSpacing, int lines, const int* w,
                 const int* h) {
  Call call = MakeCall(function, nullptr, nullptr, text, nullptr, {}, {}, flags,
                       wrapWidth, lineSpacing);
  call.order = ++trace.calls;
  call.lines = lines;
  call.w = w != nullptr ? *w : 0;
  call.h = h != nullptr ? *h : 0;
  if (lines < 1) {
    trace.problems.push_back(Describe("%s(\"%s\") measured no line: %s",
                                      function, text.c_str(), SDL_GetError()));
  }
  trace.measures.push_back(std::move(call));
}

void NoteCached(Call call, WordblitCache* cache, bool drew) {
  call.cache = cache;
  call.drew = drew;
  if (drew) {
    if (CacheUse* use = FindCache(cache)) use->fonts.insert(call.font);
  }
  NoteDraw(std::move(call));
}

// Notes a layout made by `function` from `given` (null: it failed).
WordblitLayout* NoteLayout(const char* function, WordblitLayout* layout,
                           TTF_Font* font, std::string given, int flags,
                           int wrapWidth, int lineSpacing, bool markup,
                           const WordblitStyle* style) {
  ++trace.calls;
  if (layout == nullptr) {
    trace.problems.push_back(Describe("%s(\"%s\") made no layout: %s", function,
                                      given.c_str(), SDL_GetError()));
    return nullptr;
  }
  LayoutUse use;
  use.layout = layout;
  use.function = function;
  use.font = font;
  use.given = std::move(given);
  use.flags = flags;
  use.wrapWidth = wrapWidth;
  use.lineSpacing = lineSpacing;
  use.markup = markup;
  use.styled = style != nullptr;
  if (style != nullptr) {
    use.style = *style;
    use.style.spans = nullptr;
    use.style.fallbacks = nullptr;
  }
  std::size_t length = 0;
  const char* text = GetWordblitLayoutText(layout, &length);
  use.text.assign(text, length);
  const int lines = GetWordblitLayoutSize(layout, nullptr, nullptr);
  for (int i = 0; i < lines; ++i) {
    WordblitLine line;
    if (GetWordblitLine(layout, i, &line) == 0) use.lines.push_back(line);
  }
  trace.layouts.push_back(std::move(use));
  return layout;
}

LayoutUse* FindLayout(const WordblitLayout* layout) {
  for (LayoutUse& use : trace.layouts) {
    if (use.layout == layout && !use.freed) return &use;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The screen, read apart from the library.

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) +
                   y * surface->pitch + x * surface->format->BytesPerPixel;
  Uint32 value = 0;
  switch (surface->format->BytesPerPixel) {
    case 1: value = *p; break;
    case 2: {
      Uint16 unit;
      std::memcpy(&unit, p, sizeof unit);
      value = unit;
      break;
    }
    case 3:
      value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                              : (p[0] << 16 | p[1] << 8 | p[2]);
      break;
    case 4: std::memcpy(&value, p, sizeof value); break;
  }
  SDL_UnlockSurface(surface);
  return value;
}

// By the colour channels only: a blit may leave bits outside them set (the
// SDL-2-based SDL 1.2 writes the source's alpha into a screen's unused
// byte).
bool IsColor(SDL_Surface* surface, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
  const SDL_PixelFormat* f = surface->format;
  const Uint32 channels = f->Rmask | f->Gmask | f->Bmask;
  return (PixelAt(surface, x, y) & channels) ==
         (SDL_MapRGB(surface->format, r, g, b) & channels);
}

bool IsBlack(int x, int y) { return IsColor(world.screen, x, y, 0, 0, 0); }

// A rectangle of pixels, by its edges.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool Empty() const { return x1 <= x0; }
};

// The smallest box holding every pixel of the area (ax, ay, aw, ah) of
// `surface` for which `ink` holds; empty when there is none.
template <typename Ink>
Box InkBox(const SDL_Surface* surface, int ax, int ay, int aw, int ah,
           Ink ink) {
  Box box;
  bool any = false;
  for (int y = std::max(ay, 0); y < std::min(ay + ah, surface->h); ++y) {
    for (int x = std::max(ax, 0); x < std::min(ax + aw, surface->w); ++x) {
      if (!ink(x, y)) continue;
      if (!any) box = {x, y, x + 1, y + 1};
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x + 1);
      box.y1 = std::max(box.y1, y + 1);
      any = true;
    }
  }
  return box;
}

Box ScreenInk(int ax, int ay, int aw, int ah) {
  return InkBox(world.screen, ax, ay, aw, ah,
                [](int x, int y) { return !IsBlack(x, y); });
}

// ---------------------------------------------------------------------------
// Running an example.

void OpenFont() {
  if (world.font != nullptr) return;
  world.font = TTF_OpenFont(WORDBLIT_TEST_FONT, kFontPoints);
  if (world.font == nullptr) {
    std::fprintf(stderr, "docs_examples: cannot open %s: %s\n",
                 WORDBLIT_TEST_FONT, TTF_GetError());
    std::exit(1);
  }
}

SDL_Surface* CopyOfScreen() {
  SDL_Surface* copy =
      SDL_ConvertSurface(world.screen, world.screen->format, SDL_SWSURFACE);
  if (copy == nullptr) {
    trace.problems.push_back(
        Describe("cannot copy the screen: %s", SDL_GetError()));
  }
  return copy;
}

void FreeCopies() {
  for (const Created& created : trace.created) SDL_FreeSurface(created.copy);
  trace.created.clear();
  for (LayoutDraw& draw : trace.layoutDraws) {
    SDL_FreeSurface(draw.before);
    draw.before = nullptr;
  }
  SDL_FreeSurface(trace.shot);
  trace.shot = nullptr;
  for (SDL_Surface* update : trace.updates) SDL_FreeSurface(update);
  trace.updates.clear();
}

void ResetWorld() {
  FreeCopies();
  trace = Trace();
  OpenFont();
  SDL_FillRect(world.screen, nullptr, 0);
  world.score = 100;
  world.lives = 3;
  world.x = 100;
  world.y = 100;
  world.rx = 300;
  world.ry = 300;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

// The checks every example gets, after it has run; also frees what it left.
void CheckLeftovers() {
  for (const std::string& problem : trace.problems) {
    Fail("%s", problem.c_str());
  }
  for (const Created& created : trace.created) {
    if (!created.freed) {
      Fail("a %dx%d block the library handed out is never freed",
           created.block->w, created.block->h);
      SDL_FreeSurface(created.block);
    }
  }
  for (CacheUse& use : trace.caches) {
    if (!use.freed) {
      Fail("a text cache is never freed");
      use.last = GetWordblitCacheStats(use.cache);
      FreeWordblitCache(use.cache);
      use.freed = true;
    }
  }
  for (LayoutUse& use : trace.layouts) {
    if (!use.freed) {
      Fail("a layout made by %s is never freed", use.function.c_str());
      FreeWordblitLayout(use.layout);
      use.freed = true;
    }
  }
  for (FieldUse& use : trace.fields) {
    if (!use.freed) {
      Fail("an edit field is never freed");
      FreeWordblitField(use.field);
      use.freed = true;
    }
  }
}

// Runs the example once on a fresh world, after `setUp` has placed things.
template <typename SetUp>
void RunOnce(void (*run)(), SetUp setUp) {
  ResetWorld();
  setUp();
  run();
  CheckLeftovers();
}

void RunOnce(void (*run)()) {
  RunOnce(run, [] {});
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The only call of the run, which must have been made in blit mode.
const Call* OnlyBlit() {
  if (trace.draws.size() != 1 || trace.draws[0].dest == nullptr) {
    Fail("%zu calls of the printers; one, in blit mode, was expected",
         trace.draws.size());
    return nullptr;
  }
  return &trace.draws[0];
}

// ---------------------------------------------------------------------------
// The named checks.

// A block made in create mode, blitted at the centre of the screen and
// freed (that it is freed is CheckLeftovers'): the screen shows the block's
// pixels there, the colour key left out, and nothing else.
void CheckTitle(void (*run)()) {
  RunOnce(run);
  if (trace.created.size() != 1 || trace.draws.size() != 1) {
    Fail("%zu blocks created in %zu calls; one was expected",
         trace.created.size(), trace.draws.size());
    return;
  }
  SDL_Surface* copy = trace.created[0].copy;
  if (copy == nullptr) return;
  const int left = (world.screen->w - copy->w) / 2;
  const int top = (world.screen->h - copy->h) / 2;
  const bool keyed = trace.created[0].keyed;
  const Uint32 key = trace.created[0].key;
  int wrong = 0;
  for (int y = 0; y < copy->h; ++y) {
    for (int x = 0; x < copy->w; ++x) {
      const Uint32 pixel = PixelAt(copy, x, y);
      Uint8 r, g, b;
      SDL_GetRGB(pixel, copy->format, &r, &g, &b);
      const bool shown = !(keyed && pixel == key);
      wrong += shown ? !IsColor(world.screen, left + x, top + y, r, g, b)
                     : !IsBlack(left + x, top + y);
    }
  }
  if (wrong > 0) {
    Fail("%d pixels of the %dx%d block at (%d, %d) are not the block's", wrong,
         copy->w, copy->h, left, top);
  }
  const Box ink = ScreenInk(0, 0, world.screen->w, world.screen->h);
  if (ink.Empty() || ink.x0 < left || ink.y0 < top || ink.x1 > left + copy->w ||
      ink.y1 > top + copy->h) {
    Fail("the screen shows something outside the centred block");
  }
}

// Two lines on a blue block at (20, 40), each centred in it: the block is
// where and as large as the documented rule says (as wide as the widest
// line, (lines - 1) * line skip + the last line's height tall), all blue
// and white, and each line's ink is where SDL_ttf's own rendering of it,
// centred, puts it.
void CheckBlit(void (*run)()) {
  RunOnce(run);
  const Call* call = OnlyBlit();
  if (call == nullptr) return;
  TTF_Font* font = call->font;
  const std::vector<std::string> lines = SplitLines(call->text);
  const int skip = TTF_FontLineSkip(font);
  int width = 10, lastHeight = 0;
  for (const std::string& line : lines) {
    int w = 0;
    TTF_SizeText(font, line.c_str(), &w, &lastHeight);
    width = std::max(width, w);
  }
  const int height = (static_cast<int>(lines.size()) - 1) * skip + lastHeight;
  const SDL_Rect& at = call->location;
  if (at.x != 20 || at.y != 40 || at.w != width || at.h != height) {
    Fail("drawn at (%d, %d) %dx%d; (20, 40) %dx%d expected", at.x, at.y, at.w,
         at.h, width, height);
    return;
  }
  const SDL_Color fg = call->fg, bg = call->bg;
  const Box other =
      InkBox(world.screen, 20, 40, width, height, [&](int x, int y) {
        return !IsColor(world.screen, x, y, fg.r, fg.g, fg.b) &&
               !IsColor(world.screen, x, y, bg.r, bg.g, bg.b);
      });
  if (!other.Empty() || !IsColor(world.screen, 20, 40, bg.r, bg.g, bg.b)) {
    Fail("the block is not the background's colour under the glyphs");
  }
  const Box outside = ScreenInk(0, 0, world.screen->w, world.screen->h);
  if (outside.x0 != 20 || outside.y0 != 40 || outside.x1 != 20 + width ||
      outside.y1 != 40 + height) {
    Fail("the screen shows something outside the block");
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* alone = TTF_RenderText_Solid(font, lines[i].c_str(), fg);
    if (alone == nullptr) {
      Fail("SDL_ttf cannot render \"%s\"", lines[i].c_str());
      continue;
    }
    // The line's own ink, from index 0 (the background) and index 1.
    int inkLeft = alone->w, inkRight = -1;
    for (int y = 0; y < alone->h; ++y) {
      for (int x = 0; x < alone->w; ++x) {
        if (PixelAt(alone, x, y) == 0) continue;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
    }
    const int x0 = 20 + (width - alone->w) / 2;
    const int row = 40 + static_cast<int>(i) * skip;
    const Box ink =
        InkBox(world.screen, 20, row, width, std::min(skip, alone->h),
               [&](int x, int y) {
                 return IsColor(world.screen, x, y, fg.r, fg.g, fg.b);
               });
    if (ink.Empty() || std::abs(ink.x0 - (x0 + inkLeft)) > 1 ||
        std::abs(ink.x1 - 1 - (x0 + inkRight)) > 1) {
      Fail(
          "line %zu, \"%s\", is not centred: its ink spans %d to %d, %d to %d "
          "expected",
          i + 1, lines[i].c_str(), ink.x0, ink.x1 - 1, x0 + inkLeft,
          x0 + inkRight);
    }
    SDL_FreeSurface(alone);
  }
}

// A dialogue box wrapped at 240 pixels, right-aligned, 2 pixels between
// lines and centred on the screen, measured first and rendered once.
void CheckDialogue(void (*run)()) {
  RunOnce(run);
  const Call* call = OnlyBlit();
  if (call == nullptr) return;
  if (call->wrapWidth != 240 || call->lineSpacing != 2 ||
      (call->flags & WB_ALIGN_RIGHT) == 0) {
    Fail("drawn with wrap width %d, spacing %d, flags %d", call->wrapWidth,
         call->lineSpacing, call->flags);
    return;
  }
  // Measured first: a measure of the same box before the call, of the size
  // the call then drew (MeasureWordblitBox gives the block's size).
  bool measured = false;
  for (const Call& m : trace.measures) {
    measured |= m.order < call->order && m.text == call->text &&
                m.flags == call->flags && m.wrapWidth == call->wrapWidth &&
                m.lineSpacing == call->lineSpacing && m.w == call->location.w &&
                m.h == call->location.h;
  }
  if (!measured) Fail("the box is not measured, as drawn, before it is drawn");
  int whole = 0;
  TTF_SizeUTF8(call->font, call->text.c_str(), &whole, nullptr);
  if (whole <= 240) {
    Fail("the text is %d pixels wide in one line: nothing to wrap", whole);
  }
  const SDL_Rect& at = call->location;
  const int step = TTF_FontLineSkip(call->font) + 2;
  const int lineHeight = TTF_FontHeight(call->font);
  const int lines = (at.h - lineHeight) / step + 1;
  if (at.w > 240 || lines < 2 || (at.h - lineHeight) % step != 0) {
    Fail("a %dx%d block is not lines wrapped at 240 pixels, %d apart", at.w,
         at.h, step);
    return;
  }
  const int right = world.screen->w - (at.x + at.w);
  const int bottom = world.screen->h - (at.y + at.h);
  if (std::abs(at.x - right) > 1 || std::abs(at.y - bottom) > 1) {
    Fail("the %dx%d block at (%d, %d) is not centred on the screen", at.w, at.h,
         at.x, at.y);
  }
  const Box all = ScreenInk(0, 0, world.screen->w, world.screen->h);
  if (all.Empty() || all.x0 < at.x || all.y0 < at.y || all.x1 > at.x + at.w ||
      all.y1 > at.y + at.h) {
    Fail("the screen shows something outside the block");
  }
  // Right-aligned: each line's ink ends at the block's right edge, but for
  // the last glyph's right side bearing.
  for (int i = 0; i < lines; ++i) {
    const Box ink = ScreenInk(at.x, at.y + i * step, at.w, lineHeight);
    if (ink.Empty() || ink.x1 < at.x + at.w - 3) {
      Fail("line %d does not reach the block's right edge", i + 1);
    }
  }
}

// A HUD drawn through a cache in a game loop that ends on SDL_QUIT: a score
// and a timer, two calls a frame. By the cache's rule each text's first
// call is drawn and not kept, its second keeps its block, and every later
// call finds it; so the cache's figures follow from the texts the calls
// drew, in the order they drew them. The score changes once, at the third
// frame.
void CheckHud(void (*run)()) {
  RunOnce(run);
  if (trace.frames < 5) {
    Fail("the loop ended after %d frames, before SDL_QUIT", trace.frames);
    return;
  }
  if (trace.caches.size() != 1) {
    Fail("%zu caches; one was expected", trace.caches.size());
    return;
  }
  std::map<std::string, std::size_t> sightings;
  std::size_t calls = 0;
  for (const Call& call : trace.draws) {
    if (call.cache != trace.caches[0].cache) continue;
    ++sightings[call.text];
    ++calls;
  }
  if (calls != 2 * static_cast<std::size_t>(trace.frames)) {
    Fail("%zu cached calls in %d frames; two a frame were expected", calls,
         trace.frames);
  }
  // The world's score, 100, and 110 from the third frame on.
  for (const char* score : {"Score 100", "Score 110"}) {
    if (sightings.count(score) == 0) Fail("\"%s\" is never drawn", score);
  }
  std::size_t misses = 0;
  for (const auto& text : sightings)
    misses += std::min<std::size_t>(2, text.second);
  const WordblitCacheStats& stats = trace.caches[0].last;
  if (stats.misses != misses || stats.notKept != sightings.size() ||
      stats.hits != calls - misses) {
    Fail(
        "%zu calls of %zu texts: %zu misses (%zu not kept) and %zu hits, "
        "%zu, %zu and %zu expected",
        calls, sightings.size(), stats.misses, stats.notKept, stats.hits,
        misses, sightings.size(), calls - misses);
  }
}

// A hint centred in the 600 pixels from x = 20, at y = 440: the block is
// those 600 pixels, and the ink is where SDL_ttf's own rendering of the
// line puts it when the line is centred in the block (at 300 less half its
// width).
void CheckHint(void (*run)()) {
  RunOnce(run);
  const Call* call = OnlyBlit();
  if (call == nullptr) return;
  const SDL_Rect& at = call->location;
  if (at.x != 20 || at.y != 440 || at.w != 600) {
    Fail("the %dx%d block at (%d, %d) is not 600 wide at (20, 440)", at.w, at.h,
         at.x, at.y);
    return;
  }
  const Box ink = ScreenInk(0, 0, world.screen->w, world.screen->h);
  if (ink.Empty() || ink.x0 < at.x || ink.y0 < at.y || ink.x1 > at.x + at.w ||
      ink.y1 > at.y + at.h) {
    Fail("the screen shows something outside the hint's block");
    return;
  }
  SDL_Surface* alone =
      TTF_RenderText_Solid(call->font, call->text.c_str(), call->fg);
  if (alone == nullptr) {
    Fail("SDL_ttf cannot render the hint");
  } else {
    const Box own = InkBox(alone, 0, 0, alone->w, alone->h, [&](int x, int y) {
      return PixelAt(alone, x, y) != 0;
    });
    const int lineX = at.x + 600 / 2 - alone->w / 2;
    if (ink.x0 != lineX + own.x0 || ink.x1 != lineX + own.x1) {
      Fail("the hint's ink spans %d to %d, %d to %d expected", ink.x0,
           ink.x1 - 1, lineX + own.x0, lineX + own.x1 - 1);
    }
  }
  SDL_FreeSurface(alone);
}

// The ship explodes when an opaque pixel of each sprite lies on the same
// point, and not when their rectangles overlap only where one of them is
// transparent. Each sprite is 16 x 16, transparent but for an opaque 4 x 4
// square at (6, 6).
void CheckCollision(void (*run)()) {
  struct Case {
    int rx, ry, explosions;
  };
  // The ship at (100, 100): its square covers 106 to 109 on both axes.
  const Case cases[] = {
      {102, 102, 1},  // the rock's square covers 108 to 111
      {110, 110, 0},  // the rock's square starts at 116, its rectangle at 110
      {300, 300, 0},  // far apart
  };
  for (const Case& c : cases) {
    RunOnce(run, [&] {
      world.rx = c.rx;
      world.ry = c.ry;
    });
    if (trace.explosions != c.explosions) {
      Fail("the rock at (%d, %d): %d explosions, %d expected", c.rx, c.ry,
           trace.explosions, c.explosions);
    }
  }
}

// The offset of the character after the one at `offset` in `text`: one
// byte on, then past UTF-8 continuation bytes.
std::size_t NextCharacter(const std::string& text, std::size_t offset) {
  ++offset;
  while (offset < text.size() &&
         (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
    ++offset;
  }
  return offset;
}

// A view's lines in a layout of `lines` lines: the first and one past the
// last.
int ViewEnd(const WordblitView& view, int lines) {
  return view.lineCount < 0 ? lines : view.firstLine + view.lineCount;
}

// A dialogue box revealed one letter a frame, a page at a time, in a game
// loop that keys drive: a key while a page is still appearing shows all of
// it, a key once it is whole turns to the next page. Keys come after frames
// 4, 6, 10, 12, 16, 18 and so on, so that each page is seen appearing for a
// few frames and then whole; SDL_QUIT after frame 400. From the views drawn
// (one layout, one view drawn onto the screen each frame) and the lines the
// layout gives, with offsets in its text: the first page comes first, from
// at most its first character. From one frame to the next, with no key, a
// page still appearing shows exactly one more character and a whole page
// stays whole; after a key, a page still appearing becomes whole, and a
// whole one gives way to the next page, from at most its first character.
// The pages drawn follow each other, there are two at least, and they
// reach the last line. The screen after frame 3 shows the revealed
// characters and no more: the pixels the frame's draw changed lie over the
// first line's revealed characters, as wide as SDL_ttf measures them (a
// pixel of anti-aliasing either way aside), and reach past all but the last
// of them.
void CheckTypewriter(void (*run)()) {
  RunOnce(run, [] {
    trace.quitFrame = 400;
    for (int frame = 4; frame < 100; frame += 6) {
      trace.keyFrames.insert(frame);
      trace.keyFrames.insert(frame + 2);
    }
    trace.shotFrame = 3;
  });
  if (trace.frames < 5) {
    Fail("the loop ended after %d frames", trace.frames);
    return;
  }
  if (trace.layouts.size() != 1) {
    Fail("%zu layouts made; one was expected", trace.layouts.size());
    return;
  }
  const LayoutUse& use = trace.layouts[0];
  const int lines = static_cast<int>(use.lines.size());
  const std::vector<LayoutDraw>& draws = trace.layoutDraws;
  if (draws.empty() || lines == 0) {
    Fail("nothing of the layout is drawn");
    return;
  }
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const LayoutDraw& d = draws[i];
    if (d.layout != use.layout || !d.hasView || d.dest != world.screen ||
        d.frame != static_cast<int>(i) + 1) {
      Fail(
          "draw %zu (frame %d) is not one view of the layout on the screen, "
          "one a frame",
          i + 1, d.frame);
      return;
    }
  }
  const auto start = [&](const WordblitView& v) {
    return use.lines[static_cast<std::size_t>(v.firstLine)].first;
  };
  const auto end = [&](const WordblitView& v) {
    const WordblitLine& last =
        use.lines[static_cast<std::size_t>(ViewEnd(v, lines) - 1)];
    return last.first + last.bytes;
  };
  const auto whole = [&](const WordblitView& v) { return v.reveal >= end(v); };
  const auto fresh = [&](const WordblitView& v) {  // at most one character
    return v.reveal <= NextCharacter(use.text, start(v));
  };
  const auto same = [](const WordblitView& a, const WordblitView& b) {
    return a.firstLine == b.firstLine && a.lineCount == b.lineCount;
  };
  if (draws[0].view.firstLine != 0 || !fresh(draws[0].view)) {
    Fail(
        "the first frame shows line %d revealed to %zu, not the first "
        "page's first character",
        draws[0].view.firstLine, draws[0].view.reveal);
  }
  int pages = 1;
  for (std::size_t i = 1; i < draws.size(); ++i) {
    const WordblitView& v0 = draws[i - 1].view;
    const WordblitView& v1 = draws[i].view;
    const int frame = draws[i].frame;
    const bool key = trace.keyFrames.count(draws[i - 1].frame) != 0;
    if (key && whole(v0)) {
      if (ViewEnd(v0, lines) == lines) continue;  // the speech is over
      if (v1.firstLine != ViewEnd(v0, lines) || !fresh(v1)) {
        Fail(
            "frame %d, after a key on a whole page: line %d revealed to %zu, "
            "not the next page from its first character",
            frame, v1.firstLine, v1.reveal);
        return;
      }
      ++pages;
    } else if (key) {
      if (!same(v0, v1) || !whole(v1)) {
        Fail("frame %d, after a key on a page still appearing: not all of it",
             frame);
        return;
      }
    } else if (whole(v0)) {
      if (!same(v0, v1) || !whole(v1)) {
        Fail("frame %d: a whole page does not stay whole", frame);
        return;
      }
    } else {
      const std::size_t next = NextCharacter(use.text, v0.reveal);
      const bool oneMore = v1.reveal == next || (whole(v1) && next >= end(v0));
      if (!same(v0, v1) || !oneMore) {
        Fail("frame %d: revealed to %zu after %zu, not one character more",
             frame, v1.reveal, v0.reveal);
        return;
      }
    }
  }
  if (pages < 2 || ViewEnd(draws.back().view, lines) != lines) {
    Fail("%d pages shown, the last ending at line %d of %d", pages,
         ViewEnd(draws.back().view, lines), lines);
  }

  if (trace.shot == nullptr) {
    Fail("no screen after frame 3");
    return;
  }
  const LayoutDraw& third = draws[2];
  const WordblitLine& line = use.lines[0];
  if (third.view.firstLine != 0 ||
      third.view.reveal > line.first + line.bytes) {
    Fail("frame 3 reveals more than the first line");
    return;
  }
  std::size_t shown = 0;
  while (line.first + shown < third.view.reveal) {
    shown = NextCharacter(use.text, line.first + shown) - line.first;
  }
  const std::string revealed = use.text.substr(line.first, shown);
  std::size_t lastStart = 0;
  for (std::size_t at = 0; at < revealed.size();
       at = NextCharacter(revealed, at)) {
    lastStart = at;
  }
  const bool utf8 = (use.flags & WB_UTF8) != 0;
  const auto width = [&](const std::string& text) {
    int w = 0;
    if (!text.empty()) {
      (utf8 ? TTF_SizeUTF8 : TTF_SizeText)(use.font, text.c_str(), &w, nullptr);
    }
    return w;
  };
  if (third.before == nullptr) {
    Fail("no screen before frame 3's draw");
    return;
  }
  const Box ink =
      InkBox(trace.shot, 0, 0, trace.shot->w, trace.shot->h, [&](int x, int y) {
        return PixelAt(trace.shot, x, y) != PixelAt(third.before, x, y);
      });
  const int left = third.location.x + line.x, top = third.location.y;
  const int revealedWidth = width(revealed);
  const int before = width(revealed.substr(0, lastStart));
  if (revealed.empty()
          ? !ink.Empty()
          : ink.Empty() || ink.x0 < left - 1 ||
                ink.x1 > left + revealedWidth + 1 || ink.x1 <= left + before ||
                ink.y0 < top || ink.y1 > top + line.h) {
    Fail(
        "after frame 3, \"%s\" (%d pixels wide at (%d, %d)) is revealed, "
        "but the pixels drawn span x %d to %d, y %d to %d",
        revealed.c_str(), revealedWidth, left, top, ink.x0, ink.x1 - 1, ink.y0,
        ink.y1 - 1);
  }
}

// A typewriter that updates only what changed, over a picture: one plain
// layout drawn onto the screen again and again, each draw revealing more
// of it under a clip rectangle smaller than the screen and followed by an
// SDL_UpdateRects of the screen. Each update shows, by the colour
// channels, what a whole redraw of that frame gives: the picture, with the
// draw's view of the layout drawn whole at the same place (a layout made
// again here from the same font, text, flags, wrap width and line
// spacing). Text drawn over its own earlier pixels, the background not
// restored under the rectangle first, leaves other pixels where glyphs are
// blended.
void CheckReveal(void (*run)()) {
  RunOnce(run, [] { trace.keepUpdates = true; });
  if (trace.layouts.size() != 1 || trace.layouts[0].styled) {
    Fail("%zu layouts made; one plain layout was expected",
         trace.layouts.size());
    return;
  }
  const LayoutUse& use = trace.layouts[0];
  const std::vector<LayoutDraw>& draws = trace.layoutDraws;
  if (draws.size() < 2 || draws.size() != trace.updates.size()) {
    Fail(
        "%zu draws and %zu updates; an update after each draw, two at "
        "least, was expected",
        draws.size(), trace.updates.size());
    return;
  }
  WordblitLayout* again = CreateWordblitLayout(use.font, use.given, use.flags,
                                               use.wrapWidth, use.lineSpacing);
  if (again == nullptr) {
    Fail("cannot lay the text out again: %s", SDL_GetError());
    return;
  }
  for (std::size_t k = 0; k < draws.size(); ++k) {
    const LayoutDraw& draw = draws[k];
    if (draw.dest != world.screen || !draw.hasView || !draw.hasLocation) {
      Fail("draw %zu is not a view drawn onto the screen at a location", k + 1);
      break;
    }
    if (k > 0 && draw.view.reveal <= draws[k - 1].view.reveal) {
      Fail("draw %zu reveals no more than the one before", k + 1);
    }
    if (draw.clip.w <= 0 || draw.clip.h <= 0 ||
        draw.clip.w * draw.clip.h >= world.screen->w * world.screen->h) {
      Fail("draw %zu is not clipped to a rectangle within the screen", k + 1);
    }
    SDL_Surface* whole =
        SDL_ConvertSurface(world.picture, world.screen->format, SDL_SWSURFACE);
    SDL_Surface* shown = trace.updates[k];
    if (whole == nullptr || shown == nullptr) {
      Fail("cannot redraw the frame: %s", SDL_GetError());
      SDL_FreeSurface(whole);
      break;
    }
    SDL_Rect at = draw.requested;
    DrawWordblitLayout(whole, again, &draw.view, &at, draw.fg, draw.bg);
    const SDL_PixelFormat* f = whole->format;
    const Uint32 channels = f->Rmask | f->Gmask | f->Bmask;
    int differ = 0;
    for (int y = 0; y < whole->h; ++y) {
      for (int x = 0; x < whole->w; ++x) {
        differ +=
            ((PixelAt(whole, x, y) ^ PixelAt(shown, x, y)) & channels) != 0;
      }
    }
    SDL_FreeSurface(whole);
    if (differ > 0) {
      Fail(
          "update %zu (revealed to %zu): %d pixels differ from the frame "
          "redrawn whole over the picture",
          k + 1, draw.view.reveal, differ);
    }
  }
  FreeWordblitLayout(again);
}

// The colours a markup's text must show: each [color=#rrggbb], and whether
// some text (not a space) lies outside every colour tag. Reads only what the
// check needs: "[[" is a literal, any other "[" starts a tag up to "]".
struct MarkupColours {
  std::vector<SDL_Color> colours;
  bool outside = false;
};

MarkupColours ColoursOfMarkup(const std::string& markup) {
  MarkupColours found;
  int depth = 0;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup.compare(i, 2, "[[") == 0) {
      found.outside |= depth == 0;
      ++i;
      continue;
    }
    if (markup[i] != '[') {
      found.outside |= depth == 0 && markup[i] != ' ';
      continue;
    }
    const std::size_t close = markup.find(']', i);
    if (close == std::string::npos) break;
    const std::string tag = markup.substr(i + 1, close - i - 1);
    if (tag.compare(0, 7, "color=#") == 0 && tag.size() == 13) {
      const unsigned long rgb = std::strtoul(tag.c_str() + 7, nullptr, 16);
      found.colours.push_back({static_cast<Uint8>(rgb >> 16),
                               static_cast<Uint8>(rgb >> 8),
                               static_cast<Uint8>(rgb), 0});
      ++depth;
    } else if (tag == "/color") {
      --depth;
    }
    i = close;
  }
  return found;
}

// A line of markup with a coloured word (a speaker's name, say) and an
// outline, drawn over a picture: one layout made from markup with a
// [color=#rrggbb] tag and an outline, drawn once, in blit mode, onto the
// screen over what was there before, which is not of one colour.
// Afterwards the screen is unchanged outside the rectangle drawn, the
// picture still shows between the glyphs inside it, and there are pixels
// there of exactly each colour the text must show: the outline's, the
// shadow's when there is one, each [color=#rrggbb] of the markup, and the
// colour the layout is drawn in when some text lies outside every colour
// tag. (Where one layer covers a pixel fully and the layers above leave
// it, it is the layer's colour, by the composition rules of
// wordblit_style.h.)
void CheckOutlined(void (*run)()) {
  RunOnce(run, [] { trace.keepBefore = true; });
  if (trace.layouts.size() != 1 || !trace.layouts[0].markup ||
      !trace.layouts[0].styled || trace.layouts[0].style.outline <= 0) {
    Fail("not one layout made from markup with an outline");
    return;
  }
  const LayoutUse& use = trace.layouts[0];
  if (trace.layoutDraws.size() != 1 ||
      trace.layoutDraws[0].dest != world.screen ||
      !trace.layoutDraws[0].hasLocation ||
      trace.layoutDraws[0].before == nullptr) {
    Fail("the layout is not drawn once onto the screen at a location");
    return;
  }
  const LayoutDraw& draw = trace.layoutDraws[0];
  SDL_Surface* before = draw.before;
  const SDL_Rect& at = draw.location;
  const auto inside = [&](int x, int y) {
    return x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h;
  };
  int changedOutside = 0, through = 0;
  bool picture = false;
  const Uint32 corner = PixelAt(before, at.x, at.y);
  for (int y = 0; y < world.screen->h; ++y) {
    for (int x = 0; x < world.screen->w; ++x) {
      const Uint32 was = PixelAt(before, x, y);
      const Uint32 is = PixelAt(world.screen, x, y);
      if (!inside(x, y)) {
        changedOutside += was != is;
        continue;
      }
      picture |= was != corner;
      through += was == is;
    }
  }
  if (!picture) Fail("the layout is not drawn over a picture");
  if (changedOutside > 0) {
    Fail("%d pixels outside the %dx%d rectangle at (%d, %d) changed",
         changedOutside, at.w, at.h, at.x, at.y);
  }
  if (through == 0) Fail("the picture does not show between the glyphs");
  const auto shows = [&](SDL_Color c) {
    return !InkBox(world.screen, at.x, at.y, at.w, at.h, [&](int x, int y) {
              return IsColor(world.screen, x, y, c.r, c.g, c.b);
            }).Empty();
  };
  const MarkupColours colours = ColoursOfMarkup(use.given);
  if (colours.colours.empty()) Fail("the markup has no colour tag");
  std::vector<std::pair<const char*, SDL_Color>> expected = {
      {"the outline's", use.style.outlineColor}};
  if (use.style.shadowX != 0 || use.style.shadowY != 0) {
    expected.push_back({"the shadow's", use.style.shadowColor});
  }
  for (const SDL_Color& c : colours.colours) expected.push_back({"a tag's", c});
  if (colours.outside) expected.push_back({"the text's", draw.fg});
  for (const auto& e : expected) {
    if (!shows(e.second)) {
      Fail("no pixel of %s colour (%d, %d, %d)", e.first, e.second.r,
           e.second.g, e.second.b);
    }
  }
}

// A name entry: "Zoë" typed after frame 2, "x" and Backspace after frame
// 3, Enter after frame 4. One field is made and freed, drawn onto the screen
// every frame; the loop ends on Enter, its last draw holding "Zoë", whose
// ink starts at the field's left and is as wide as SDL_ttf measures it.
void CheckNameEntry(void (*run)()) {
  RunOnce(run, [] {
    trace.quitFrame = 60;
    trace.typed[2] = {'Z', 'o', 0xEB};
    trace.typed[3] = {'x', 8};
    trace.typed[4] = {13};
    trace.shotFrame = 4;
  });
  if (trace.fields.size() != 1) {
    Fail("%zu edit fields made; one was expected", trace.fields.size());
    return;
  }
  const FieldUse& use = trace.fields[0];
  const std::string name = "Zo\xC3\xAB";
  if (use.draws != trace.frames || !use.onScreen) {
    Fail("%d draws of the field in %d frames, %s", use.draws, trace.frames,
         use.onScreen ? "all on the screen" : "not all on the screen");
  }
  if (trace.frames > 6)
    Fail("the loop ran %d frames, past Enter", trace.frames);
  if (use.text != name) {
    Fail("the field's last draw holds \"%s\", not \"%s\"", use.text.c_str(),
         name.c_str());
  }
  if (trace.shot == nullptr) {
    Fail("no screen after frame 4");
    return;
  }
  int w = 0, h = 0;
  TTF_SizeUTF8(world.font, name.c_str(), &w, &h);
  const SDL_Rect& at = use.location;
  // Ink: what differs from the field's background in its last column.
  const int last = at.x + use.width - 1;
  const Box ink =
      InkBox(trace.shot, at.x, at.y, use.width - 1, h, [&](int x, int y) {
        return PixelAt(trace.shot, x, y) != PixelAt(trace.shot, last, y);
      });
  if (ink.Empty() || ink.x0 < at.x || ink.x1 > at.x + w + 2 ||
      ink.x1 < at.x + w - 2) {
    Fail("the name's ink spans x %d to %d; from %d, %d pixels wide, expected",
         ink.x0, ink.x1 - 1, at.x, w);
  }
}

const std::map<std::string, void (*)(void (*)())> kChecks = {
    {"title", CheckTitle},
    {"blit", CheckBlit},
    {"dialogue", CheckDialogue},
    {"hud", CheckHud},
    {"hint", CheckHint},
    {"collision", CheckCollision},
    {"typewriter", CheckTypewriter},
    {"reveal", CheckReveal},
    {"outlined", CheckOutlined},
    {"nameentry", CheckNameEntry},
};

// The picture: a gradient from blue to plum, in squares of two shades.
SDL_Surface* MakePicture() {
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth,
                                              kScreenHeight, 32, 0, 0, 0, 0);
  if (picture == nullptr) return nullptr;
  const int side = 16;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; x += side) {
      const int lift = (x / side + y / side) % 2 == 0 ? 0 : 32;
      const int t = y * 255 / (kScreenHeight - 1);
      SDL_Rect row = {static_cast<Sint16>(x), static_cast<Sint16>(y), side, 1};
      SDL_FillRect(picture, &row,
                   SDL_MapRGB(picture->format,
                              static_cast<Uint8>(40 + t * 90 / 255 + lift),
                              static_cast<Uint8>(96 - t * 52 / 255 + lift),
                              static_cast<Uint8>(150 - t * 50 / 255 + lift)));
    }
  }
  return picture;
}

SDL_Surface* MakeSprite() {
  SDL_Surface* sprite =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 32, 0, 0, 0, 0);
  if (sprite == nullptr) return nullptr;
  // COLOR_TRANSPARENT's documented value.
  SDL_FillRect(sprite, nullptr, SDL_MapRGB(sprite->format, 164, 192, 234));
  SDL_Rect square = {6, 6, 4, 4};
  SDL_FillRect(sprite, &square, SDL_MapRGB(sprite->format, 200, 40, 40));
  return sprite;
}

}  // namespace

// ---------------------------------------------------------------------------
// The world and the spies.

extern "C" {

DocsWorld* DocsTheWorld(void) { return &world; }

void Explode(void) { ++trace.explosions; }

SDL_Surface* DocsSpyWordblitN(SDL_Surface* dest, TTF_Font* font,
                              const char* text, size_t length,
                              SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                              int flags) {
  SDL_Surface* result =
      WordblitN(dest, font, text, length, location, fg, bg, flags);
  Call call = MakeCall("WordblitN", dest, font, std::string(text, length),
                       location, fg, bg, flags, 0, 0);
  call.result = result;
  NoteDraw(std::move(call));
  return result;
}

SDL_Surface* DocsSpyWordblitBoxN(SDL_Surface* dest, TTF_Font* font,
                                 const char* text, size_t length,
                                 SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                                 int flags, int wrapWidth, int lineSpacing) {
  SDL_Surface* result = WordblitBoxN(dest, font, text, length, location, fg, bg,
                                     flags, wrapWidth, lineSpacing);
  Call call = MakeCall("WordblitBoxN", dest, font, std::string(text, length),
                       location, fg, bg, flags, wrapWidth, lineSpacing);
  call.result = result;
  NoteDraw(std::move(call));
  return result;
}

int DocsSpyMeasureWordblitBoxN(TTF_Font* font, const char* text, size_t length,
                               int flags, int wrapWidth, int lineSpacing,
                               int* w, int* h) {
  const int lines = MeasureWordblitBoxN(font, text, length, flags, wrapWidth,
                                        lineSpacing, w, h);
  NoteMeasure("MeasureWordblitBoxN", std::string(text, length), flags,
              wrapWidth, lineSpacing, lines, w, h);
  return lines;
}

bool DocsSpyWordblitCachedN(WordblitCache* cache, SDL_Surface* dest,
                            TTF_Font* font, const char* text, size_t length,
                            SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                            int flags, int wrapWidth, int lineSpacing) {
  const bool drew = WordblitCachedN(cache, dest, font, text, length, location,
                                    fg, bg, flags, wrapWidth, lineSpacing);
  NoteCached(MakeCall("WordblitCachedN", dest, font, std::string(text, length),
                      location, fg, bg, flags, wrapWidth, lineSpacing),
             cache, drew);
  return drew;
}

WordblitCache* DocsSpyCreateWordblitCache(size_t maxBytes) {
  WordblitCache* cache = CreateWordblitCache(maxBytes);
  if (cache == nullptr) {
    trace.problems.push_back(
        Describe("CreateWordblitCache failed: %s", SDL_GetError()));
    return nullptr;
  }
  CacheUse use;
  use.cache = cache;
  trace.caches.push_back(use);
  return cache;
}

void DocsSpyFreeWordblitCache(WordblitCache* cache) {
  if (CacheUse* use = FindCache(cache)) {
    use->last = GetWordblitCacheStats(cache);
    use->freed = true;
  }
  FreeWordblitCache(cache);
}

void DocsSpyForgetWordblitCacheFont(WordblitCache* cache, TTF_Font* font) {
  if (CacheUse* use = FindCache(cache)) use->fonts.erase(font);
  ForgetWordblitCacheFont(cache, font);
}

void DocsSpyClearWordblitCache(WordblitCache* cache) {
  if (CacheUse* use = FindCache(cache)) use->fonts.clear();
  ClearWordblitCache(cache);
}

WordblitLayout* DocsSpyCreateWordblitLayoutN(TTF_Font* font, const char* text,
                                             size_t length, int flags,
                                             int wrapWidth, int lineSpacing) {
  WordblitLayout* layout =
      CreateWordblitLayoutN(font, text, length, flags, wrapWidth, lineSpacing);
  return NoteLayout("CreateWordblitLayoutN", layout, font,
                    std::string(text, length), flags, wrapWidth, lineSpacing,
                    false, nullptr);
}

WordblitLayout* DocsSpyCreateWordblitLayoutStyledN(
    TTF_Font* font, const char* text, size_t length, int flags, int wrapWidth,
    int lineSpacing, const WordblitStyle* style) {
  WordblitLayout* layout = CreateWordblitLayoutStyledN(
      font, text, length, flags, wrapWidth, lineSpacing, style);
  return NoteLayout("CreateWordblitLayoutStyledN", layout, font,
                    std::string(text, length), flags, wrapWidth, lineSpacing,
                    false, style);
}

WordblitLayout* DocsSpyCreateWordblitLayoutMarkupN(
    TTF_Font* font, const char* markup, size_t length, int flags, int wrapWidth,
    int lineSpacing, const WordblitStyle* style) {
  WordblitLayout* layout = CreateWordblitLayoutMarkupN(
      font, markup, length, flags, wrapWidth, lineSpacing, style);
  return NoteLayout("CreateWordblitLayoutMarkupN", layout, font,
                    std::string(markup, length), flags, wrapWidth, lineSpacing,
                    true, style);
}

void DocsSpyFreeWordblitLayout(WordblitLayout* layout) {
  if (LayoutUse* use = FindLayout(layout)) use->freed = true;
  FreeWordblitLayout(layout);
}

SDL_Surface* DocsSpyDrawWordblitLayout(SDL_Surface* dest,
                                       const WordblitLayout* layout,
                                       const WordblitView* view,
                                       SDL_Rect* location, SDL_Color fg,
                                       SDL_Color bg) {
  LayoutDraw draw;
  draw.order = ++trace.calls;
  draw.frame = trace.frames + 1;
  draw.layout = layout;
  draw.hasView = view != nullptr;
  if (view != nullptr) draw.view = *view;
  draw.dest = dest;
  draw.fg = fg;
  draw.bg = bg;
  if (location != nullptr) draw.requested = *location;
  if (dest != nullptr) draw.clip = dest->clip_rect;
  if (dest == world.screen &&
      (trace.keepBefore || draw.frame == trace.shotFrame)) {
    draw.before = CopyOfScreen();
  }
  if (FindLayout(layout) == nullptr) {
    trace.problems.push_back("DrawWordblitLayout is given no live layout");
  }
  SDL_Surface* result =
      DrawWordblitLayout(dest, layout, view, location, fg, bg);
  draw.hasLocation = location != nullptr;
  if (location != nullptr) draw.location = *location;
  bool drew = true;
  if (dest == nullptr) {
    drew = result != nullptr;
    NoteCreated(result);
  } else if (location != nullptr) {
    drew = location->w > 0 && location->h > 0;
  }
  if (!drew) {
    trace.problems.push_back(
        Describe("DrawWordblitLayout drew nothing: %s", SDL_GetError()));
  }
  trace.layoutDraws.push_back(draw);
  return result;
}

SDL_Surface* DocsSpyCopySurface(SDL_Surface* surface) {
  SDL_Surface* copy = CopySurface(surface);
  NoteCreated(copy);
  return copy;
}

void DocsSpyFreeSurface(SDL_Surface* surface) {
  for (Created& created : trace.created) {
    if (created.block == surface) created.freed = true;
  }
  SDL_FreeSurface(surface);
}

void DocsSpyCloseFont(TTF_Font* font) {
  for (const CacheUse& use : trace.caches) {
    if (!use.freed && use.fonts.count(font) != 0) {
      trace.problems.push_back(
          "a font is closed while a cache may still keep blocks of it: "
          "ForgetWordblitCacheFont (or FreeWordblitCache) comes first");
    }
  }
  if (font == world.font) world.font = nullptr;  // reopened for the next run
  TTF_CloseFont(font);
}

int DocsSpyFlip(SDL_Surface* screen) {
  ++trace.frames;
  if (trace.frames == 3) world.score += 10;
  if (trace.frames == trace.shotFrame && screen == world.screen &&
      trace.shot == nullptr) {
    trace.shot = CopyOfScreen();
  }
  if (trace.keyFrames.count(trace.frames) != 0) {
    SDL_Event key;
    std::memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
  }
  for (const Uint16 ch : trace.typed[trace.frames]) {
    SDL_Event key;
    std::memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = ch == 8    ? SDLK_BACKSPACE
                         : ch == 13 ? SDLK_RETURN
                                    : SDLK_UNKNOWN;
    key.key.keysym.unicode = ch;
    SDL_PushEvent(&key);
  }
  if (trace.frames == trace.quitFrame) {
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  if (trace.frames == trace.quitFrame + 45) {
    Fail("the loop is still running 45 frames after SDL_QUIT");
    std::exit(1);
  }
  return SDL_Flip(screen);
}

void DocsSpyUpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
  SDL_UpdateRects(screen, count, rects);
  if (trace.keepUpdates && screen == world.screen) {
    trace.updates.push_back(CopyOfScreen());
  }
}

void DocsSpyDelay(Uint32 ms) { (void)ms; }

WordblitField* DocsSpyCreateWordblitField(TTF_Font* font, int flags, int width,
                                          int lines, size_t maxBytes,
                                          const WordblitStyle* style) {
  WordblitField* field =
      CreateWordblitField(font, flags, width, lines, maxBytes, style);
  if (field != nullptr) {
    FieldUse use;
    use.field = field;
    use.width = width;
    trace.fields.push_back(use);
  }
  return field;
}

void DocsSpyFreeWordblitField(WordblitField* field) {
  for (FieldUse& use : trace.fields) {
    if (use.field == field) use.freed = true;
  }
  FreeWordblitField(field);
}

int DocsSpyDrawWordblitField(SDL_Surface* dest, const WordblitField* field,
                             const SDL_Rect* location, SDL_Color fg,
                             SDL_Color bg, SDL_Color selection, SDL_Color caret,
                             int showCaret) {
  for (FieldUse& use : trace.fields) {
    if (use.field != field) continue;
    ++use.draws;
    use.onScreen = use.onScreen && dest == world.screen;
    size_t length = 0;
    const char* text = GetWordblitFieldText(field, &length);
    use.text.assign(text != nullptr ? text : "", length);
    if (location != nullptr) use.location = *location;
  }
  return DrawWordblitField(dest, field, location, fg, bg, selection, caret,
                           showCaret);
}

}  // extern "C"

SDL_Surface* DocsSpyWordblit(SDL_Surface* dest, TTF_Font* font,
                             std::string text, SDL_Rect* location, SDL_Color fg,
                             SDL_Color bg, int flags) {
  Call call =
      MakeCall("Wordblit", dest, font, text, nullptr, fg, bg, flags, 0, 0);
  call.result = Wordblit(dest, font, std::move(text), location, fg, bg, flags);
  call.hasLocation = location != nullptr;
  if (location != nullptr) call.location = *location;
  NoteDraw(std::move(call));
  return trace.draws.back().result;
}

SDL_Surface* DocsSpyWordblitBox(SDL_Surface* dest, TTF_Font* font,
                                const std::string& text, SDL_Rect* location,
                                SDL_Color fg, SDL_Color bg, int flags,
                                int wrapWidth, int lineSpacing) {
  SDL_Surface* result = WordblitBox(dest, font, text, location, fg, bg, flags,
                                    wrapWidth, lineSpacing);
  Call call = MakeCall("WordblitBox", dest, font, text, location, fg, bg, flags,
                       wrapWidth, lineSpacing);
  call.result = result;
  NoteDraw(std::move(call));
  return result;
}

int DocsSpyMeasureWordblitBox(TTF_Font* font, const std::string& text,
                              int flags, int wrapWidth, int lineSpacing, int* w,
                              int* h) {
  const int lines =
      MeasureWordblitBox(font, text, flags, wrapWidth, lineSpacing, w, h);
  NoteMeasure("MeasureWordblitBox", text, flags, wrapWidth, lineSpacing, lines,
              w, h);
  return lines;
}

bool DocsSpyWordblitCached(WordblitCache* cache, SDL_Surface* dest,
                           TTF_Font* font, const std::string& text,
                           SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                           int flags, int wrapWidth, int lineSpacing) {
  const bool drew = WordblitCached(cache, dest, font, text, location, fg, bg,
                                   flags, wrapWidth, lineSpacing);
  NoteCached(MakeCall("WordblitCached", dest, font, text, location, fg, bg,
                      flags, wrapWidth, lineSpacing),
             cache, drew);
  return drew;
}

WordblitLayout* DocsSpyCreateWordblitLayout(TTF_Font* font,
                                            const std::string& text, int flags,
                                            int wrapWidth, int lineSpacing) {
  WordblitLayout* layout =
      CreateWordblitLayout(font, text, flags, wrapWidth, lineSpacing);
  return NoteLayout("CreateWordblitLayout", layout, font, text, flags,
                    wrapWidth, lineSpacing, false, nullptr);
}

WordblitLayout* DocsSpyCreateWordblitLayoutStyled(TTF_Font* font,
                                                  const std::string& text,
                                                  int flags, int wrapWidth,
                                                  int lineSpacing,
                                                  const WordblitStyle* style) {
  WordblitLayout* layout = CreateWordblitLayoutStyled(
      font, text, flags, wrapWidth, lineSpacing, style);
  return NoteLayout("CreateWordblitLayoutStyled", layout, font, text, flags,
                    wrapWidth, lineSpacing, false, style);
}

WordblitLayout* DocsSpyCreateWordblitLayoutMarkup(TTF_Font* font,
                                                  const std::string& markup,
                                                  int flags, int wrapWidth,
                                                  int lineSpacing,
                                                  const WordblitStyle* style) {
  WordblitLayout* layout = CreateWordblitLayoutMarkup(
      font, markup, flags, wrapWidth, lineSpacing, style);
  return NoteLayout("CreateWordblitLayoutMarkup", layout, font, markup, flags,
                    wrapWidth, lineSpacing, true, style);
}

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "docs_examples: SDL: %s\n", SDL_GetError());
    return 1;
  }
  world.screen =
      SDL_SetVideoMode(kScreenWidth, kScreenHeight, 32, SDL_SWSURFACE);
  world.shipSprite = MakeSprite();
  world.rockSprite = MakeSprite();
  world.picture = MakePicture();
  if (world.screen == nullptr || world.shipSprite == nullptr ||
      world.rockSprite == nullptr || world.picture == nullptr) {
    std::fprintf(stderr, "docs_examples: SDL: %s\n", SDL_GetError());
    return 1;
  }

  std::set<std::string> used;
  int checked = 0;
  for (int i = 0; i < kDocsExampleCount; ++i) {
    current = &kDocsExamples[i];
    const std::string check = current->check;
    const int before = failures;
    if (check.empty()) {
      RunOnce(current->run);
    } else if (kChecks.count(check) == 0) {
      Fail("no check is named %s", check.c_str());
    } else {
      kChecks.at(check)(current->run);
      used.insert(check);
      ++checked;
    }
    FreeCopies();
    std::printf("%s %s:%d (%s)%s%s\n", failures == before ? "ok  " : "FAIL",
                current->page, current->line, current->language,
                check.empty() ? "" : " ", check.c_str());
  }
  for (const auto& entry : kChecks) {
    if (used.count(entry.first) == 0) {
      std::fprintf(stderr,
                   "docs_examples: no example is marked <!-- example: %s -->\n",
                   entry.first.c_str());
      ++failures;
    }
  }
  if (kDocsExampleCount == 0) {
    std::fprintf(stderr, "docs_examples: no example found\n");
    ++failures;
  }

  if (world.font != nullptr) TTF_CloseFont(world.font);
  SDL_FreeSurface(world.shipSprite);
  SDL_FreeSurface(world.rockSprite);
  SDL_FreeSurface(world.picture);
  TTF_Quit();
  SDL_Quit();
  std::printf(
      "docs_examples: %d examples run (%d with a check of their own), "
      "%d declarations skipped, %d failures\n",
      kDocsExampleCount, checked, kDocsSkippedCount, failures);
  return failures == 0 ? 0 : 1;
}

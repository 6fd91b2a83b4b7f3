/*
 * Splits a text at its newlines into a LineSet, then has DrawOrCreate either paint those lines
 * onto dest or build a new surface from them. Wordblit does the work, and WordblitN wraps it for C
 * callers. The split comes first, then the check that dest and flags agree, then the drawing, so a
 * refused call has touched no pixels. Problems with the arguments are printed on standard output.
 */
#include "text/wordblit.h"

#include <cstdio>
#include <string>
#include <utility>

#include "text/glyphs/glyphs.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

namespace {

using wordblit::detail::DestinationProblem;
using wordblit::detail::DrawingMode;
using wordblit::detail::LineSet;

// True when dest and WB_CREATE_SURFACE agree; prints the misuse otherwise.
bool DestinationAgrees(const SDL_Surface* dest, int flags) {
  switch (wordblit::detail::CheckDestination(dest, flags)) {
    case DestinationProblem::kDestWithCreate:
      std::fputs("dest != NULL with WB_CREATE_SURFACE!\n", stdout);
      return false;
    case DestinationProblem::kNoDestNoCreate:
      std::fputs("There was no surface.\n(Exiting function...)\n", stdout);
      return false;
    case DestinationProblem::kNone: break;
  }
  return true;
}

// How Wordblit draws: Latin-1 text, solid or blended glyphs, left and
// centred lines (right alignment is reported, not drawn), and a transparent
// background that is always the block's colour key.
DrawingMode WordblitDrawingMode(SDL_Color fg, SDL_Color bg, int flags) {
  DrawingMode mode;
  mode.fg = fg;
  mode.bg = bg;
  mode.glyphs = (flags & WB_BLENDED) != 0 ? wordblit::detail::Glyphs::kBlended
                                          : wordblit::detail::Glyphs::kSolid;
  // Left is the default only when neither other alignment bit is set. Flags 32 give left alone, 2
  // gives centre alone, and 3 gives both, so the lines are drawn twice. With 4 alone neither is
  // set.
  mode.left = (flags & WB_ALIGN_LEFT) != 0 ||
              (flags & (WB_ALIGN_CENTER | WB_ALIGN_RIGHT)) == 0;
  mode.center = (flags & WB_ALIGN_CENTER) != 0;
  mode.transparent = (flags & WB_TRANSPARENT_BG) != 0;
  return mode;
}

// Right alignment is not drawn: its diagnostic is printed once per line.
void ReportRightAlignment(const LineSet& lineSet, int flags) {
  if ((flags & WB_ALIGN_RIGHT) == 0) return;
  for (std::size_t i = 0; i < lineSet.lines.size(); ++i) {
    std::fputs(
        "ERROR: Wordblit()::WB_ALIGN_RIGHT: Oops, this hasn't been "
        "implemented yet\n",
        stdout);
  }
}

}  // namespace

SDL_Surface* Wordblit(SDL_Surface* dest, TTF_Font* font, std::string text,
                      SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      int flags) {
  if (text.empty() || font == nullptr) return nullptr;
  // Constructed before any SDL or SDL_ttf call of this function, so that it covers them all. Only
  // a kDone outcome reaches Succeeded(), and every earlier return leaves it uncalled.
  const wordblit::detail::ErrorTextKeeper error;
  // Must outlive both the split, which uses its glyphs, and the drawing.
  const wordblit::detail::CallGlyphSet call(font);
  const LineSet lineSet = wordblit::detail::SplitAtNewlines(
      std::move(text), {font, false, call.glyphs()}, TTF_FontLineSkip(font));
  if (!DestinationAgrees(dest, flags)) return nullptr;
  SDL_Surface* created = nullptr;
  using wordblit::detail::DrawOutcome;
  const DrawOutcome outcome = wordblit::detail::DrawOrCreate(
      dest, font, lineSet, wordblit::detail::ShownLines(),
      WordblitDrawingMode(fg, bg, flags), location, &created);
  // Tested apart from kDone because an outcome that is neither done nor failed still reports right
  // alignment. Three lines print the message three times.
  if (outcome != DrawOutcome::kFailed) ReportRightAlignment(lineSet, flags);
  if (outcome == DrawOutcome::kDone) error.Succeeded();
  return created;
}

SDL_Surface* WordblitN(SDL_Surface* dest, TTF_Font* font, const char* text,
                       size_t length, SDL_Rect* location, SDL_Color fg,
                       SDL_Color bg, int flags) {
  using namespace wordblit::detail;
  if (!TextGiven("WordblitN", text, length)) return nullptr;
  // TextOf builds the std::string inside the lambda, so running out of memory there also becomes a
  // null return instead of an exception crossing into C.
  return GuardedForC<SDL_Surface*>(nullptr, [&] {
    return Wordblit(dest, font, TextOf(text, length), location, fg, bg, flags);
  });
}

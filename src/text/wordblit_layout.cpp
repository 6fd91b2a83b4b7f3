/*
 * Puts plain functions over WordblitLayout, which lays a text out once and then answers questions
 * about lines, offsets, carets and pages, and draws itself. A call refuses null pointers and bad
 * numbers with SetError, then asks the layout, mostly inside GuardedForC with the value that means
 * failure. Pages and views work together: a page is handed out as a view, and the reveal and draw
 * calls turn a view into ShownLines before using it. Creating and drawing also hold an
 * ErrorTextKeeper, told Succeeded() once the work is done.
 */
#include "text/wordblit_layout.h"

#include <memory>
#include <string>
#include <utility>

#include "gfx/internal/display_values.h"
#include "text/layout/layout.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

using wordblit::detail::Bounds;
using wordblit::detail::ErrorTextKeeper;
using wordblit::detail::GuardedForC;
using wordblit::detail::SetError;
using wordblit::detail::ShownLines;

namespace {

// Shared by both ways of creating a layout. `text` is taken by value and moved on, so the
// std::string from CreateWordblitLayoutN is not copied again here. The unique_ptr gives up
// ownership at the end, and FreeWordblitLayout's delete then ends the layout's life.
WordblitLayout* Create(const char* caller, TTF_Font* font, std::string text,
                       int flags, int wrapWidth, int lineSpacing) {
  const ErrorTextKeeper error;
  std::unique_ptr<WordblitLayout> laid = WordblitLayout::Make(
      caller, font, std::move(text), flags, wrapWidth, lineSpacing);
  if (!laid) return nullptr;
  error.Succeeded();
  return laid.release();
}

bool Given(const char* caller, const void* layout, const void* out) {
  if (layout == nullptr) {
    SetError("%s: no layout", caller);
    return false;
  }
  if (out == nullptr) {
    SetError("%s: nowhere to store the result", caller);
    return false;
  }
  return true;
}

}  // namespace

// Runs outside GuardedForC, unlike CreateWordblitLayoutN: an exception, such as std::bad_alloc
// while `text` is copied, reaches the C++ caller.
WordblitLayout* CreateWordblitLayout(TTF_Font* font, const std::string& text,
                                     int flags, int wrapWidth,
                                     int lineSpacing) {
  return Create("CreateWordblitLayout", font, text, flags, wrapWidth,
                lineSpacing);
}

WordblitLayout* CreateWordblitLayoutN(TTF_Font* font, const char* text,
                                      size_t length, int flags, int wrapWidth,
                                      int lineSpacing) {
  const char* const caller = "CreateWordblitLayoutN";
  if (!wordblit::detail::TextGiven(caller, text, length)) return nullptr;
  return GuardedForC<WordblitLayout*>(nullptr, [&] {
    return Create(caller, font, wordblit::detail::TextOf(text, length), flags,
                  wrapWidth, lineSpacing);
  });
}

void FreeWordblitLayout(WordblitLayout* layout) { delete layout; }

// Either pointer may be null when the caller wants just the other size or the line count, which is
// the return value.
int GetWordblitLayoutSize(const WordblitLayout* layout, int* w, int* h) {
  if (layout == nullptr) {
    SetError("GetWordblitLayoutSize: no layout");
    return -1;
  }
  if (w != nullptr) *w = layout->Width();
  if (h != nullptr) *h = layout->Height();
  return static_cast<int>(layout->LineCount());
}

size_t GetWordblitTextShown(const WordblitLayout* layout) {
  if (layout == nullptr) {
    SetError("GetWordblitTextShown: no layout");
    return 0;
  }
  return layout->TextShown();
}

int GetWordblitLine(const WordblitLayout* layout, int index,
                    WordblitLine* line) {
  if (!Given("GetWordblitLine", layout, line)) return -1;
  const WordblitLayout& text = *layout;
  // Lines count from 0: in a layout of 3, indexes 0 to 2 pass and 3 is refused. The negative test
  // comes first, so the cast to an unsigned type sees no negative index.
  if (index < 0 || static_cast<std::size_t>(index) >= text.LineCount()) {
    SetError("GetWordblitLine: no line %d in a layout of %zu lines", index,
             text.LineCount());
    return -1;
  }
  const std::size_t i = static_cast<std::size_t>(index);
  *line = text.Line(i);
  return 0;
}

// A size_t has no -1 to return, so failure gives 0, which is also the offset of the text's start;
// the SDL error tells a null layout apart.
size_t GetWordblitOffsetAt(const WordblitLayout* layout, int x, int y) {
  if (layout == nullptr) {
    SetError("GetWordblitOffsetAt: no layout");
    return 0;
  }
  return GuardedForC<size_t>(0, [&] { return layout->OffsetAt(x, y); });
}

int GetWordblitCaret(const WordblitLayout* layout, size_t offset,
                     SDL_Rect* caret) {
  if (!Given("GetWordblitCaret", layout, caret)) return -1;
  return GuardedForC(-1, [&] {
    // The box holds wider numbers than SDL_Rect, so it is checked before it is narrowed. The
    // limits differ because x and y are signed 16-bit and h is unsigned: a y of 40000 is refused,
    // while an h of 40000 fits. The width needs no check, being 1 for every caret.
    const WordblitLayout::CaretBox box = layout->Caret(offset);
    // SDL_Rect's places are 16-bit: a caret further down a tall layout than
    // that does not fit one.
    if (box.x > 32767 || box.y > 32767 || box.h > 65535) {
      SetError(
          "GetWordblitCaret: the caret at (%d, %d) lies beyond an "
          "SDL_Rect's 16-bit places",
          box.x, box.y);
      return -1;
    }
    *caret = wordblit::detail::RectAt(box.x, box.y, 1, box.h);
    return 0;
  });
}

namespace {

bool PageHeightValid(const char* caller, int pageHeight) {
  if (pageHeight >= 1) return true;
  SetError("%s: a page height of %d is less than 1", caller, pageHeight);
  return false;
}

}  // namespace

// Splits the layout with the same Pages() call as GetWordblitPage, so a count of 3 means pages 0
// to 2 there, provided both are given the same pageHeight.
int CountWordblitPages(const WordblitLayout* layout, int pageHeight) {
  const char* const caller = "CountWordblitPages";
  if (layout == nullptr) {
    SetError("%s: no layout", caller);
    return -1;
  }
  if (!PageHeightValid(caller, pageHeight)) return -1;
  return GuardedForC(
      -1, [&] { return static_cast<int>(layout->Pages(pageHeight).size()); });
}

int GetWordblitPage(const WordblitLayout* layout, int pageHeight, int page,
                    WordblitView* view) {
  const char* const caller = "GetWordblitPage";
  if (!Given(caller, layout, view) || !PageHeightValid(caller, pageHeight)) {
    return -1;
  }
  return GuardedForC(-1, [&] {
    // The split is made anew on each call and kept in this local. `p` below refers into it, so the
    // page's numbers are copied into *view before the lambda returns. The third value stored is
    // the largest size_t, which no text offset can pass, so the view sets no limit within the
    // text.
    const auto pages = layout->Pages(pageHeight);
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) {
      SetError("%s: no page %d of %zu", caller, page, pages.size());
      return -1;
    }
    const WordblitLayout::Page& p = pages[static_cast<std::size_t>(page)];
    *view = {static_cast<int>(p.first), static_cast<int>(p.count),
             static_cast<size_t>(-1), 0};
    return 0;
  });
}

int GetWordblitRevealRect(const WordblitLayout* layout,
                          const WordblitView* view, size_t from, size_t to,
                          SDL_Rect* changed) {
  const char* const caller = "GetWordblitRevealRect";
  if (!Given(caller, layout, changed)) return -1;
  if (view == nullptr) {
    SetError("%s: no view", caller);
    return -1;
  }
  return GuardedForC(-1, [&] {
    ShownLines shown;
    if (!layout->ShownLinesOf(view->firstLine, view->lineCount, view->reveal,
                              &shown)) {
      return -1;
    }
    // The bounds are two corners, and the size is their difference: (10, 20) to (50, 36) gives a
    // rectangle 40 wide and 16 high.
    const Bounds b = layout->RevealRect(shown, from, to);
    // SDL_Rect's places are 16-bit: a rectangle further down a tall view
    // than that does not fit one.
    if (b.x0 > 32767 || b.y0 > 32767) {
      SetError(
          "%s: the rectangle at (%lld, %lld) lies beyond an SDL_Rect's "
          "16-bit places",
          caller, b.x0, b.y0);
      return -1;
    }
    *changed = wordblit::detail::RectAt(
        static_cast<int>(b.x0), static_cast<int>(b.y0),
        static_cast<int>(b.x1 - b.x0), static_cast<int>(b.y1 - b.y0));
    return 0;
  });
}

SDL_Surface* DrawWordblitLayout(SDL_Surface* dest, const WordblitLayout* layout,
                                const WordblitView* view, SDL_Rect* location,
                                SDL_Color fg, SDL_Color bg) {
  if (layout == nullptr) {
    SetError("DrawWordblitLayout: no layout");
    return nullptr;
  }
  return GuardedForC<SDL_Surface*>(nullptr, [&]() -> SDL_Surface* {
    const ErrorTextKeeper error;
    // With a null view this stays as constructed and the fade passed on is 0; otherwise
    // ShownLinesOf fills it, or refuses the view before anything is drawn.
    ShownLines shown;
    if (view != nullptr &&
        !layout->ShownLinesOf(view->firstLine, view->lineCount, view->reveal,
                              &shown)) {
      return nullptr;
    }
    // Stays null unless Draw sets it, and is returned whatever the outcome. Success is therefore
    // judged by DrawOutcome::kDone and not by this pointer.
    SDL_Surface* created = nullptr;
    if (layout->Draw(dest, shown, view != nullptr ? view->fade : 0, location,
                     fg, bg,
                     &created) == wordblit::detail::DrawOutcome::kDone) {
      error.Succeeded();
    }
    return created;
  });
}

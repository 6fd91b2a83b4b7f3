// The layout queries an editor asks (text/wordblit_layout.h): characters,
// words, lines, cells and views.
#include <climits>

#include "text/layout/layout.h"
#include "text/wordblit_layout.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

using wordblit::detail::GuardedForC;
using wordblit::detail::SetError;

namespace {

// True when `offset` lies within the layout's text; false, with SDL's error
// set naming `caller`, for a null layout or an offset past the text.
bool OffsetGiven(const char* caller, const WordblitLayout* layout,
                 size_t offset) {
  if (layout == nullptr) {
    SetError("%s: no layout", caller);
    return false;
  }
  // An offset equal to the length passes, since a caret may stand after the last character: for a
  // 5-byte text 0 to 5 are accepted and 6 is refused. The null test comes first because this one
  // reads the layout.
  if (offset > layout->Length()) {
    SetError("%s: the offset %zu is past the text's %zu bytes", caller, offset,
             layout->Length());
    return false;
  }
  return true;
}

// A step from `offset`, or `offset` itself when it is refused.
template <typename Step>
size_t Stepped(const char* caller, const WordblitLayout* layout, size_t offset,
               Step step) {
  // A refused offset comes back unchanged, so the return value alone looks like a step that did
  // not move; SDL's error tells the two apart. Past this line the step can rely on a real layout
  // and an offset within its text.
  if (!OffsetGiven(caller, layout, offset)) return offset;
  return GuardedForC<size_t>(offset, [&] { return step(*layout); });
}

}  // namespace

size_t GetWordblitNextChar(const WordblitLayout* layout, size_t offset) {
  return Stepped("GetWordblitNextChar", layout, offset,
                 [&](const WordblitLayout& l) { return l.NextChar(offset); });
}

size_t GetWordblitPrevChar(const WordblitLayout* layout, size_t offset) {
  return Stepped("GetWordblitPrevChar", layout, offset,
                 [&](const WordblitLayout& l) { return l.PrevChar(offset); });
}

size_t GetWordblitNextWord(const WordblitLayout* layout, size_t offset) {
  return Stepped("GetWordblitNextWord", layout, offset,
                 [&](const WordblitLayout& l) { return l.NextWord(offset); });
}

size_t GetWordblitPrevWord(const WordblitLayout* layout, size_t offset) {
  return Stepped("GetWordblitPrevWord", layout, offset,
                 [&](const WordblitLayout& l) { return l.PrevWord(offset); });
}

int GetWordblitLineOf(const WordblitLayout* layout, size_t offset) {
  const char* const caller = "GetWordblitLineOf";
  if (!OffsetGiven(caller, layout, offset)) return -1;
  // Offset 0 of an empty text passes OffsetGiven, yet there is no line to hold it, so this case
  // needs its own refusal before LineOf is asked.
  if (layout->LineCount() == 0) {
    SetError("%s: the layout has no lines", caller);
    return -1;
  }
  return static_cast<int>(layout->LineOf(offset));
}

int GetWordblitLineAt(const WordblitLayout* layout, int y) {
  if (layout == nullptr) {
    SetError("GetWordblitLineAt: no layout");
    return -1;
  }
  // A -1 from LineAt is an answer, a row outside the lines, and no error is set for it here. A
  // caller that must tell it from a null layout clears SDL's error first.
  return static_cast<int>(layout->LineAt(y));
}

int GetWordblitCharAt(const WordblitLayout* layout, int x, int y,
                      size_t* offset) {
  const char* const caller = "GetWordblitCharAt";
  if (layout == nullptr || offset == nullptr) {
    SetError("%s: %s", caller, layout == nullptr ? "no layout" : "no offset");
    return -1;
  }
  // The bool becomes 1 or 0, which keeps -1 free for failures.
  return GuardedForC(-1, [&] { return layout->CharAt(x, y, offset) ? 1 : 0; });
}

int GetWordblitRangeRects(const WordblitLayout* layout, size_t first,
                          size_t last, SDL_Rect* rects, int maxRects) {
  const char* const caller = "GetWordblitRangeRects";
  // Checking only the end is enough: with the next test, first <= last <= length. In a 10-byte
  // text, the range 12 to 10 passes here and is refused below.
  if (!OffsetGiven(caller, layout, last)) return -1;
  if (first > last) {
    SetError("%s: the range starts at %zu, after its end %zu", caller, first,
             last);
    return -1;
  }
  // Null rects with room for 0 is let through, so a caller can count first, allocate, then call
  // again to fill.
  if (maxRects < 0 || (rects == nullptr && maxRects > 0)) {
    SetError("%s: room for %d rectangles at %p", caller, maxRects,
             static_cast<void*>(rects));
    return -1;
  }
  return GuardedForC(
      -1, [&] { return layout->RangeRects(first, last, rects, maxRects); });
}

int GetWordblitViewTop(const WordblitLayout* layout, const WordblitView* view) {
  const char* const caller = "GetWordblitViewTop";
  if (layout == nullptr || view == nullptr) {
    SetError("%s: %s", caller, layout == nullptr ? "no layout" : "no view");
    return -1;
  }
  wordblit::detail::ShownLines shown;
  if (!layout->ShownLinesOf(view->firstLine, view->lineCount, view->reveal,
                            &shown)) {
    return -1;
  }
  // Kept in a long long until it is compared with INT_MAX, as narrowing first would hide the
  // overflow: a top of 2147483648 is refused instead of being returned as some other row.
  const long long top = layout->ViewTop(shown.first);
  if (top > INT_MAX) {
    SetError("%s: the view's top row %lld is beyond an int", caller, top);
    return -1;
  }
  return static_cast<int>(top);
}

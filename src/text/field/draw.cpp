// A field drawn: its background, its paragraphs' visible lines through
// their layouts, the selection behind the text, the caret; and what a draw
// now would change since the last one.
#include <algorithm>

#include "text/field/field.h"

using namespace wordblit::detail;

namespace {

// Gives dest its clip rectangle back when the draw ends.
class ClipKeeper {
 public:
  explicit ClipKeeper(SDL_Surface* dest) : dest_(dest) {
    SDL_GetClipRect(dest, &kept_);
  }
  ~ClipKeeper() { SDL_SetClipRect(dest_, &kept_); }
  ClipKeeper(const ClipKeeper&) = delete;
  ClipKeeper& operator=(const ClipKeeper&) = delete;
  const SDL_Rect& Kept() const { return kept_; }

 private:
  SDL_Surface* dest_;
  SDL_Rect kept_;
};

// The part of `box` (screen places) inside `within`, as an SDL_Rect.
SDL_Rect Meet(const FieldBox& box, const SDL_Rect& within) {
  const long long left = std::max<long long>(box.x, within.x);
  const long long top = std::max<long long>(box.y, within.y);
  const long long right =
      std::min<long long>(box.x + box.w, within.x + within.w);
  const long long bottom =
      std::min<long long>(box.y + box.h, within.y + within.h);
  SDL_Rect meet = {static_cast<Sint16>(left), static_cast<Sint16>(top), 0, 0};
  // w and h are set together or both stay 0, so a caller may test either one alone.
  if (right > left && bottom > top) {
    meet.w = static_cast<Uint16>(right - left);
    meet.h = static_cast<Uint16>(bottom - top);
  }
  return meet;
}

FieldBox BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

Uint32 Mapped(const SDL_Surface* dest, SDL_Color c) {
  return SDL_MapRGB(dest->format, c.r, c.g, c.b);
}

}  // namespace

// Starts at the paragraph on the clip's top row and stops at the first one past its bottom,
// drawing from each only the lines that can show. It leaves dest's clip rectangle set to `clip`,
// so a caller that fills afterwards has to reset it.
bool WordblitField::DrawText(SDL_Surface* dest, const SDL_Rect& location,
                             const SDL_Rect& clip, SDL_Color fg,
                             SDL_Color bg) const {
  if (clip.w == 0 || clip.h == 0) return true;
  SDL_SetClipRect(dest, &clip);
  // The rows of the text that the clip rectangle shows.
  const long long top = clip.y - location.y + scrollY_;
  // With location.y 100, clip.y 120, clip.h 40 and scrollY_ 30, top is 50 and bottom 90.
  const long long bottom = top + clip.h;
  for (std::size_t q = ParagraphAt(top); q < paragraphs_.size(); ++q) {
    const Paragraph& p = paragraphs_[q];
    if (p.top > bottom) break;
    const long long lines = static_cast<long long>(p.layout->LineCount());
    // Without lines the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (lines == 0) continue;
    // A line more each way, for ink reaching past its rows.
    const long long first =
        std::clamp((top - p.top) / p.step - 1, 0LL, lines - 1);
    const long long end =
        std::clamp((bottom - p.top) / p.step + 2, first + 1, lines);
    ShownLines shown;
    if (!p.layout->ShownLinesOf(static_cast<int>(first),
                                static_cast<int>(end - first), ShownLines::kAll,
                                &shown)) {
      return false;
    }
    const long long y =
        location.y + p.top + p.layout->ViewTop(shown.first) - scrollY_;
    SDL_Rect at = {static_cast<Sint16>(location.x - scrollX_),
                   static_cast<Sint16>(y), 0, 0};
    SDL_Surface* created = nullptr;
    if (p.layout->Draw(dest, shown, 0, &at, fg, bg, &created) !=
        DrawOutcome::kDone) {
      return false;
    }
  }
  return true;
}

// Paints in layers: background, all visible text, each selected box with its text again, then the
// caret. A failure returns before drawn_ and edited_ are updated, so Change goes on comparing with
// the last draw that finished.
bool WordblitField::Draw(SDL_Surface* dest, const SDL_Rect& location,
                         SDL_Color fg, SDL_Color bg, SDL_Color selection,
                         SDL_Color caret, bool showCaret) const {
  // Its kept rectangle also bounds everything drawn here, through field.
  const ClipKeeper keeper(dest);
  const SDL_Rect field =
      Meet({location.x, location.y, width_, height_}, keeper.Kept());
  if ((flags_ & WB_TRANSPARENT_BG) == 0 && field.w > 0) {
    SDL_FillRect(dest, const_cast<SDL_Rect*>(&field), Mapped(dest, bg));
  }
  if (!DrawText(dest, location, field, fg, bg)) return false;
  const Box offset = {location.x - scrollX_, location.y - scrollY_, 0, 0};
  Box selected;
  for (Box box :
       RangeBoxes(std::min(caret_, anchor_), std::max(caret_, anchor_))) {
    box.x += offset.x;
    box.y += offset.y;
    selected = Union(selected, box);
    SDL_Rect part = Meet(box, field);
    if (part.w == 0) continue;
    // DrawText left its own clip behind, which could cut this fill short; part already lies inside
    // field, so the fill needs no clip.
    SDL_SetClipRect(dest, nullptr);
    SDL_FillRect(dest, &part, Mapped(dest, selection));
    // The fill covered the glyphs drawn earlier, so they are drawn again over the selection
    // colour, clipped to this part.
    if (!DrawText(dest, location, part, fg, selection)) return false;
  }
  const Box bar = CaretOnScreen();
  if (showCaret) {
    SDL_SetClipRect(dest, nullptr);
    SDL_Rect at =
        Meet({bar.x + location.x, bar.y + location.y, bar.w, bar.h}, field);
    if (at.w > 0) SDL_FillRect(dest, &at, Mapped(dest, caret));
  }
  drawn_.ever = true;
  drawn_.scrollX = scrollX_;
  drawn_.scrollY = scrollY_;
  drawn_.caret = bar;
  // An empty selection is stored as a zero box: taking a location of 50, 30 from it would give
  // -50, -30, which Change would read as a changed selection.
  drawn_.selection = selected.Empty()
                         ? Box{}
                         : Box{selected.x - location.x, selected.y - location.y,
                               selected.w, selected.h};
  edited_ = {};
  return true;
}

// Compares the present state with what Draw stored and joins the differences into one box. A
// scroll moves all the text, so it gives the whole field, as does a field never drawn.
WordblitField::Box WordblitField::Change() const {
  const Box whole = {0, 0, width_, height_};
  if (!drawn_.ever || drawn_.scrollX != scrollX_ ||
      drawn_.scrollY != scrollY_) {
    return whole;
  }
  // edited_ is in the text's unscrolled places, so the scroll is taken off to match the stored
  // caret and selection.
  Box changed = edited_;
  changed.x -= scrollX_;
  changed.y -= scrollY_;
  const Box bar = CaretOnScreen();
  if (bar.x != drawn_.caret.x || bar.y != drawn_.caret.y ||
      bar.h != drawn_.caret.h) {
    // The old place is included as well as the new, since the bar drawn there has to be painted
    // over.
    changed = Union(changed, Union(bar, drawn_.caret));
  }
  Box selected;
  for (Box box :
       RangeBoxes(std::min(caret_, anchor_), std::max(caret_, anchor_))) {
    box.x -= scrollX_;
    box.y -= scrollY_;
    selected = Union(selected, box);
  }
  const Box& was = drawn_.selection;
  if (selected.x != was.x || selected.y != was.y || selected.w != was.w ||
      selected.h != was.h) {
    changed = Union(changed, Union(selected, was));
  }
  const SDL_Rect inside = {0, 0, static_cast<Uint16>(width_),
                           static_cast<Uint16>(height_)};
  // Cuts off the open-ended width and height that an edit marks: in a field 200 wide, a change
  // from column 40 on comes out 160 wide.
  return BoxOf(Meet(changed, inside));
}

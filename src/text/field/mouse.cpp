// The mouse on a field: a press puts the caret, a drag selects, a second
// press soon after and near the first selects a word.
#include <cstdlib>

#include "text/field/field.h"

using namespace wordblit::detail;

namespace {

// A second press within this many milliseconds of the first, and pixels
// of it either way, is a double-click.
constexpr Uint32 kDoubleClickTicks = 500;
constexpr int kDoubleClickReach = 4;

}  // namespace

int WordblitField::Mouse(const SDL_Event& event, const SDL_Rect& location) {
  if (event.type == SDL_MOUSEMOTION) {
    if (!press_.dragging) return 0;
    if ((event.motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) == 0) {
      press_.dragging = false;
      return 0;
    }
    Select(OffsetAt(event.motion.x - location.x + scrollX_,
                    event.motion.y - location.y + scrollY_),
           anchor_);
    return 1;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return 0;
  if (event.type == SDL_MOUSEBUTTONUP) {
    const bool dragged = press_.dragging;
    press_.dragging = false;
    return dragged ? 1 : 0;
  }
  const int x = event.button.x - location.x, y = event.button.y - location.y;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const long long along = x + scrollX_, down = y + scrollY_;
  const Uint32 now = SDL_GetTicks();
  const bool second = press_.any && now - press_.ticks <= kDoubleClickTicks &&
                      std::abs(x - press_.x) <= kDoubleClickReach &&
                      std::abs(y - press_.y) <= kDoubleClickReach;
  if (second) {
    // The run of the character under the point, else of the one before
    // the nearest boundary.
    std::size_t at = 0, first = 0, last = 0;
    if (!CharAt(along, down, &at)) at = PrevChar(OffsetAt(along, down));
    RunAround(at, &first, &last);
    Select(last, first);
    press_ = Press{};
    return 1;
  }
  const std::size_t offset = OffsetAt(along, down);
  const bool extend = (SDL_GetModState() & KMOD_SHIFT) != 0;
  Select(offset, extend ? anchor_ : offset);
  press_ = Press{true, true, now, x, y};
  return 1;
}

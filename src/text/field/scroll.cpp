// A field scrolled to keep its caret in view, and its caret as drawn.
#include <algorithm>

#include "text/field/field.h"

using namespace wordblit::detail;

void WordblitField::ScrollToCaret() {
  const Box caret = CaretBox(caret_);
  if (Single()) {
    // A margin from either edge, where there is text beyond it.
    const long long margin = std::min<long long>(width_ / 4, 2 * fontHeight_);
    if (caret.x < scrollX_ + margin) scrollX_ = caret.x - margin;
    if (caret.x > scrollX_ + width_ - 1 - margin) {
      scrollX_ = caret.x - (width_ - 1 - margin);
    }
    const long long right = CaretBox(text_.size()).x;
    scrollX_ = std::clamp(scrollX_, 0LL, std::max(0LL, right + 1 - width_));
    return;
  }
  // A line above and below, where the field shows three or more.
  const long long margin = lines_ >= 3 ? fontStep_ : 0;
  if (caret.y - margin < scrollY_) scrollY_ = caret.y - margin;
  if (caret.y + caret.h + margin > scrollY_ + height_) {
    scrollY_ = caret.y + caret.h + margin - height_;
  }
  scrollY_ =
      std::clamp(scrollY_, 0LL, std::max(0LL, ContentHeight() - height_));
}

WordblitField::Box WordblitField::CaretOnScreen() const {
  const Box caret = CaretBox(caret_);
  // A caret after spaces typed at a full line's end stays in the last
  // column.
  const long long x = std::clamp(caret.x - scrollX_, 0LL, width_ - 1LL);
  const long long top = std::max(0LL, caret.y - scrollY_);
  const long long bottom =
      std::min<long long>(height_, caret.y + caret.h - scrollY_);
  return {x, top, 1, std::max(0LL, bottom - top)};
}

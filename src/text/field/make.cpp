// A field made, and its paragraphs laid out and stacked.
#include <algorithm>
#include <utility>

#include "text/field/field.h"
#include "util/internal/error.h"

using namespace wordblit::detail;

namespace {

constexpr int kFlags =
    WB_BLENDED | WB_SHADED | WB_TRANSPARENT_BG | WB_UTF8 | WB_TABULAR_DIGITS;

// Checks in order and reports just the first failure. The error names only the flag bits outside
// kFlags.
bool ArgumentsValid(const char* caller, TTF_Font* font, int flags, int width,
                    int lines) {
  if (font == nullptr) {
    SetError("%s: no font", caller);
  } else if ((flags & ~kFlags) != 0) {
    SetError("%s: the flags 0x%x are not a field's", caller, flags & ~kFlags);
  } else if (width < 1 || lines < 1) {
    SetError("%s: a field of width %d and %d lines", caller, width, lines);
  } else {
    return true;
  }
  return false;
}

}  // namespace

// Returns null if the arguments are refused or a layout fails. The order matters: LayOut reads the
// font, flags, style and wrap width from the field, so the style is set before the probe, and the
// probe's margins are known before the wrap width.
std::unique_ptr<WordblitField> WordblitField::Make(const char* caller,
                                                   TTF_Font* font, int flags,
                                                   int width, int lines,
                                                   std::size_t maxBytes,
                                                   const WordblitStyle* style) {
  if (!ArgumentsValid(caller, font, flags, width, lines)) return nullptr;
  std::unique_ptr<WordblitField> field(new WordblitField());
  field->font_ = font;
  field->flags_ = flags | WB_UTF8;
  field->width_ = width;
  field->lines_ = lines;
  field->maxBytes_ = maxBytes;
  if (style != nullptr) {
    field->styled_ = true;
    field->style_ = *style;
    field->style_.spans = nullptr;
    field->style_.spanCount = 0;
    if (style->fallbacks != nullptr && style->fallbackCount > 0) {
      // The fallback list is copied, and style_ then points into the field's own vector; changing
      // fallbacks_ later means setting that pointer again.
      field->fallbacks_.assign(style->fallbacks,
                               style->fallbacks + style->fallbackCount);
    }
    field->style_.fallbacks = field->fallbacks_.data();
  }
  // The style's outline and shadow around a line, seen on one laid out.
  const std::unique_ptr<WordblitLayout> probe = field->LayOut(caller, "x");
  if (!probe) return nullptr;
  const WordblitLine line = probe->Line(0);
  field->marginLeft_ = line.x;
  field->marginTop_ = line.y;
  // What the layout has beyond the line: a height of 30 with the line at 3 and 22 high leaves 5
  // below.
  field->marginBottom_ = probe->Height() - line.y - line.h;
  const int marginRight = probe->Width() - line.x - line.w;
  field->fontStep_ = TTF_FontLineSkip(font);
  field->fontHeight_ = TTF_FontHeight(font);
  field->height_ = static_cast<int>(std::min<long long>(
      65535, lines * field->fontStep_ + line.y + field->marginBottom_));
  // One column is kept for the caret: width 200 with margins 3 and 4 wraps at 192. The floor of 1
  // keeps a narrow field from reaching 0, the value a single-line field passes.
  field->wrap_ = lines == 1 ? 0 : std::max(1, width - 1 - line.x - marginRight);
  // Splitting empty text still makes one paragraph, so paragraphs_ has the first entry that
  // ParagraphOf, Restack and ContentHeight rely on.
  if (!field->Split(caller, "", 0, 0, &field->paragraphs_)) return nullptr;
  field->Restack(0);
  return field;
}

std::unique_ptr<WordblitLayout> WordblitField::LayOut(const char* caller,
                                                      std::string bytes) const {
  return WordblitLayout::Make(caller, font_, std::move(bytes), flags_, wrap_, 0,
                              styled_ ? &style_ : nullptr, {});
}

// Appends a paragraph for each stretch between line ends in [from, to). "ab\n\ncd" gives starts 0,
// 3 and 4 with 2, 0 and 2 bytes; a "\n" at the very end gives a last, empty paragraph. On failure,
// those already made stay in `made`. Tops are left for Restack.
bool WordblitField::Split(const char* caller, const std::string& text,
                          std::size_t from, std::size_t to,
                          std::vector<Paragraph>* made) const {
  for (std::size_t first = from;;) {
    const std::size_t end = std::min(to, text.find('\n', first));
    Paragraph paragraph;
    paragraph.first = first;
    paragraph.bytes = end - first;
    paragraph.layout = LayOut(caller, text.substr(first, end - first));
    if (!paragraph.layout) return false;
    const long long step = paragraph.layout->Step();
    paragraph.step =
        paragraph.layout->LineCount() > 0 && step > 0 ? step : fontStep_;
    made->push_back(std::move(paragraph));
    if (end >= to) return true;
    first = end + 1;
  }
}

// Recomputes starts and tops from paragraph `from` down, each from the one above, so everything
// before `from` must already be right. The 1 added is the "\n": a paragraph at 0 with 5 bytes puts
// the next at 6.
void WordblitField::Restack(std::size_t from) {
  if (from == 0) {
    paragraphs_[0].first = 0;
    paragraphs_[0].top = 0;
  }
  for (std::size_t p = std::max<std::size_t>(from, 1); p < paragraphs_.size();
       ++p) {
    const Paragraph& above = paragraphs_[p - 1];
    paragraphs_[p].first = above.first + above.bytes + 1;
    paragraphs_[p].top = above.top + above.Height();
  }
}
